// Saves pictures of the main window's four pages, for looking at the layout
// and for the README. Usage: korvalin-screenshots PROGRAM_FOLDER OUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabBar>
#include <QTimer>
#include <cstdio>

#include "app/save_mode_dialog.h"
#include "app/startup.h"
#include "playback/preview_player.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: korvalin-screenshots PROGRAMMORDNER AUSGABEORDNER\n");
    return 2;
  }
  korvalin::RecordingPlayer player;
  const auto window = korvalin::startKorvalin(korvalin::ProgramPaths::inFolder(argv[1]), player);
  if (!window) return 1;
  window->show();
  const QDir out(QString::fromLocal8Bit(argv[2]));
  auto* tabs = window->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
  auto* songs = window->findChild<QListWidget*>(QStringLiteral("ListeEg123"));
  if (songs && songs->count() > 10) songs->setCurrentRow(10);
  const char* names[] = {"1-gesangbuecher.png", "2-lieder.png", "3-infos.png", "4-hilfe.png"};
  for (int page = 0; page < 4; ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    window->grab().save(out.filePath(QString::fromLatin1(names[page])));
  }
  // The save-mode dialog, as the save button shows it.
  QTimer::singleShot(200, [&out] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      dialog->grab().save(out.filePath(QStringLiteral("5-speichern.png")));
      dialog->close();
    }
  });
  korvalin::DlgSpeichern saveMode(window.get());
  saveMode.DialogAnzeigen(true);
  window->shutDown();
  return 0;
}
