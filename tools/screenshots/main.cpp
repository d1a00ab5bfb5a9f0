// Saves pictures of the main window's four pages, for looking at the layout
// and for the README, and every information topic and the help text page by
// page, as they read when scrolled through. Usage: korvalin-screenshots PROGRAM_FOLDER OUT_FOLDER
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QEventLoop>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

#include "app/export_file_dialog.h"
#include "app/german_qt_texts.h"
#include "app/save_mode_dialog.h"
#include "app/startup.h"
#include "audio/rendering_audio_writer.h"
#include "session/preview_player.h"

namespace {

// The pictures need no sound; what the player says it does is set by the pictures.
class SilentPlayer : public korvalin::PreviewPlayer {
 public:
  void start(const std::filesystem::path&) override {}
  void stop() override {}
  korvalin::PreviewState state() const override { return shownState; }
  korvalin::PreviewState shownState = korvalin::PreviewState::Idle;
};

// Types `text` into `widget` as the keyboard does.
void type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// Waits `ms` while the window goes on (timers, painting).
void pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

namespace {

// The box page by page, as scrolling through it shows the text: NAME-1.png, NAME-2.png, ...
void savePages(QTextEdit* box, const QDir& out, const QString& name) {
  QScrollBar* bar = box->verticalScrollBar();
  int page = 1;
  for (int y = 0;; y += bar->pageStep(), ++page) {
    bar->setValue(y);
    QApplication::processEvents();
    box->grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(name).arg(page)));
    if (y >= bar->maximum()) break;
  }
  bar->setValue(0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  korvalin::installGermanQtTexts(app);
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: korvalin-screenshots PROGRAMMORDNER AUSGABEORDNER\n");
    return 2;
  }
  SilentPlayer player;
  const korvalin::RenderingAudioWriter audioWriter;
  const auto window = korvalin::startKorvalin(korvalin::ProgramPaths::inFolder(argv[1]), player, audioWriter);
  if (!window) return 1;
  window->show();
  const QDir out(QString::fromLocal8Bit(argv[2]));
  auto* tabs = window->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
  auto* songs = window->findChild<QListWidget*>(QStringLiteral("ListeEg123"));
  // A first start: no song open, the song settings off.
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  window->grab().save(out.filePath(QStringLiteral("2-lieder-erster-start.png")));
  // A number that no song has opens nothing and says so.
  if (songs) {
    songs->setFocus();
    type(songs, QStringLiteral("999"));
    QApplication::processEvents();
    window->grab().save(out.filePath(QStringLiteral("2-lieder-kein-lied-999.png")));
    // The hint goes after a few seconds; the pictures of the pages show none.
    QEventLoop wait;
    QTimer::singleShot(6500, &wait, &QEventLoop::quit);
    wait.exec();
  }
  if (songs && songs->count() > 10) songs->setCurrentRow(10);
  const char* names[] = {"1-gesangbuecher.png", "2-lieder.png", "3-infos.png", "4-hilfe.png"};
  for (int page = 0; page < 4; ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    window->grab().save(out.filePath(QString::fromLatin1(names[page])));
  }
  // The search field: words of a title, and a number only the other hymnal has.
  tabs->setCurrentIndex(1);
  if (auto* search = window->findChild<QLineEdit*>(QStringLiteral("Suche"))) {
    const struct {
      const char* typed;
      const char* name;
    } searches[] = {{"gross gott", "2-lieder-suche.png"}, {"stern", "2-lieder-suche-stern.png"},
                    {"416", "2-lieder-suche-gotteslob.png"}};
    for (const auto& s : searches) {
      search->setText(QString::fromUtf8(s.typed));
      QApplication::processEvents();
      window->grab().save(out.filePath(QString::fromLatin1(s.name)));
    }
    search->clear();
  }
  tabs->setCurrentIndex(2);
  auto* topics = window->findChild<QListWidget*>(QStringLiteral("ListeInfo"));
  auto* topicText = window->findChild<QTextEdit*>(QStringLiteral("RtfInfo"));
  for (int row = 0; topics && topicText && row < topics->count(); ++row) {
    topics->setCurrentRow(row);
    QApplication::processEvents();
    const QString number = QString::number(row + 1);
    savePages(topicText, out, QStringLiteral("3-infos-thema-%1").arg(number));
  }
  tabs->setCurrentIndex(3);
  QApplication::processEvents();
  if (auto* help = window->findChild<QTextEdit*>(QStringLiteral("RtfHilfe")))
    savePages(help, out, QStringLiteral("4-hilfe"));
  // The save-mode dialog, as the save button shows it.
  QTimer::singleShot(200, [&out] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      dialog->grab().save(out.filePath(QStringLiteral("5-speichern.png")));
      dialog->close();
    }
  });
  korvalin::DlgSpeichern saveMode(window.get());
  saveMode.DialogAnzeigen(true);
  // The save-as dialog that follows, with Qt's own texts in German; then
  // its type list opened, as the whole screen shows it (the list is a window
  // of its own).
  QTimer::singleShot(500, [&out] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->grab().save(out.filePath(QStringLiteral("6-speichern-unter.png")));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!types) return dialog->reject();
    types->showPopup();
    QTimer::singleShot(300, [&out, dialog, types] {
      const QRect area = dialog->frameGeometry().united(types->view()->window()->geometry());
      if (QScreen* screen = dialog->screen())
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(out.filePath(QStringLiteral("7-speichern-typen.png")));
      dialog->reject();
    });
  });
  korvalin::ExportFileDialog saveAs(window.get(), QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Midi-Dateien")),
                                    QStringLiteral("p EG 362  Ein feste Burg ist unser Gott.mid"));
  saveAs.exec();

  // The songs page while a preview plays, without audio output, and after a save.
  tabs->setCurrentIndex(1);
  const auto buttons = window->findChildren<QPushButton*>(QStringLiteral("BefStart"));
  if (buttons.size() == 2) {
    player.shownState = korvalin::PreviewState::Playing;
    buttons[1]->click();
    pause(100);
    window->grab().save(out.filePath(QStringLiteral("2-lieder-vorspielen.png")));
    player.shownState = korvalin::PreviewState::NoAudioOutput;
    pause(400);
    window->grab().save(out.filePath(QStringLiteral("2-lieder-keine-tonausgabe.png")));
    player.shownState = korvalin::PreviewState::Idle;
  }
  if (auto* save = window->findChild<QPushButton*>(QStringLiteral("BefSpeichern"))) {
    // The mode as proposed, then the save-as dialog with an audio type and the name it proposes.
    QTimer::singleShot(300, [] {
      if (QWidget* dialog = QApplication::activeModalWidget())
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BefOk"))) ok->click();
    });
    QTimer::singleShot(900, [&out] {
      auto* dialog = qobject_cast<korvalin::ExportFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) types->setCurrentIndex(0);
      dialog->grab().save(out.filePath(QStringLiteral("6-speichern-unter-titel.png")));
      dialog->accept();
    });
    save->click();
    pause(200);
    window->grab().save(out.filePath(QStringLiteral("2-lieder-gespeichert.png")));
  }
  window->shutDown();
  return 0;
}
