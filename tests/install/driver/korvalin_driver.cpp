// A Qt plugin that plays the user in a running korvalin, for the tests that
// start the installed program: loaded through QT_PLUGIN_PATH and
// QT_QPA_GENERIC_PLUGINS=korvalindriver, so the program itself has no test
// switch. KORVALIN_DRIVE names what it does:
//   "save"   choose the Gotteslob, open its first song, play the preview, save
//            it with the proposed name, close the window;
//   "infos"  save a picture of the information page's first topic, scrolled to
//            its end, to KORVALIN_DRIVE_PICTURE, close the window;
//   "preview" open the first EG song and play its melody;
//   "report" close the window at once.
// With KORVALIN_DRIVE_STAY set, the driver leaves the window open at the end
// and reports "ready=1" instead (the test then ends the program itself).
// Both first note the selected entries of the by-number lists and the hymnal.
// Both write what they saw, one "key=value" line each, to KORVALIN_DRIVE_REPORT.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

class Driver : public QObject {
 public:
  Driver() {
    // Qt's own file dialog, whatever the desktop offers, so that it can be answered here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QByteArray drive = qgetenv("KORVALIN_DRIVE");
    if (drive == "save") steps_ = saveSteps();
    else if (drive == "infos") steps_ = infoSteps();
    else if (drive == "preview") steps_ = previewSteps();
    else steps_ = {[] { return window() && window()->isVisible(); }, [this] { return reportSelection(); },
                   [this] { return closeWindow(); }};
    if (qEnvironmentVariableIsSet("KORVALIN_DRIVE_STAY")) steps_.back() = [this] { return stay(); };
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start(50);
  }

 private:
  using Step = std::function<bool()>;  // true when done; tried again on the next tick otherwise

  std::vector<Step> saveSteps() {
    return {
        [this] { return window() && window()->isVisible(); },
        [this] { return reportSelection(); },
        [this] { return clickNamed<QPushButton>("OptionR0", 1); },
        [this] { return clickTab(1); },
        [this] { return clickFirstSong("ListeKg123"); },
        [this] { return clickNamed<QPushButton>("BefStart", 0); },
        [this] { return clickNamed<QPushButton>("BefSpeichern", 0, /*opensModal=*/true); },
        [this] { return answerSaveMode(); },
        [this] { return answerSaveAs(); },
        [this] { return !QApplication::activeModalWidget(); },
        [this] { return closeWindow(); },
    };
  }

  std::vector<Step> previewSteps() {
    return {
        [this] { return window() && window()->isVisible(); },
        [this] { return clickTab(1); },
        [this] { return clickFirstSong("ListeEg123"); },
        [this] { return clickNamed<QPushButton>("BefStart", 0); },
        [this] { return closeWindow(); },
    };
  }

  // The information page's program topic scrolled to its end, saved as a picture.
  std::vector<Step> infoSteps() {
    return {
        [] { return window() && window()->isVisible(); },
        [this] { return clickTab(2); },
        [] {
          auto* text = window()->findChild<QTextEdit*>(QStringLiteral("RtfInfo"));
          if (!text) return false;
          text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
          return true;
        },
        [] { return window()->grab().save(QString::fromLocal8Bit(qgetenv("KORVALIN_DRIVE_PICTURE"))); },
        [this] { return closeWindow(); },
    };
  }

  void tick() {
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
  }

  static QWidget* window() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QLatin1String("pfGesangbuch")) return top;
    }
    return nullptr;
  }

  static void report(const QString& key, const QString& value) {
    QFile file(QString::fromLocal8Bit(qgetenv("KORVALIN_DRIVE_REPORT")));
    if (file.open(QIODevice::Append | QIODevice::Text)) file.write((key + '=' + value + '\n').toUtf8());
  }

  bool reportSelection() {
    for (const char* name : {"ListeEg123", "ListeKg123"}) {
      const auto* list = window()->findChild<QListWidget*>(QLatin1String(name));
      if (!list) return false;
      report(QLatin1String(name), list->currentItem() ? list->currentItem()->text() : QString());
    }
    const auto options = window()->findChildren<QPushButton*>(QStringLiteral("OptionR0"));
    for (int i = 0; i < options.size(); ++i) {
      if (options[i]->isChecked()) report(QStringLiteral("hymnal"), QString::number(i));
    }
    return true;
  }

  // Clicks the `index`th visible widget of that name in the window as the user does.
  template <typename Widget>
  bool clickNamed(const char* name, int index, bool opensModal = false) {
    const auto found = window()->findChildren<Widget*>(QLatin1String(name));
    if (found.size() <= index || !found[index]->isVisible()) return false;
    Widget* widget = found[index];
    const auto click = [widget] { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); };
    // A click that opens a modal dialog returns only when the dialog is done. It
    // runs from a timer of its own, as Qt does not fire this timer again while
    // its tick is still running; the next ticks answer the dialog.
    if (opensModal) QTimer::singleShot(0, widget, click);
    else click();
    return true;
  }

  bool clickTab(int index) {
    auto* tabs = window()->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
    if (!tabs) return false;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    return tabs->currentIndex() == index;
  }

  bool clickFirstSong(const char* listName) {
    auto* list = window()->findChild<QListWidget*>(QLatin1String(listName));
    if (!list || !list->isVisible()) return false;
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      if (item->data(Qt::UserRole).toInt() <= 0) continue;
      list->scrollToItem(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      report(QStringLiteral("opened"), item->text());
      return true;
    }
    return false;
  }

  bool answerSaveMode() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QLatin1String("DlgSpeichern")) return false;
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BefOk"));
    if (!ok) return false;
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    return true;
  }

  bool answerSaveAs() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != QLatin1String("CDlg2")) return false;
    report(QStringLiteral("saveFolder"), dialog->directory().absolutePath());
    // The proposed name, unchanged: the user presses the dialog's save button.
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!save || !save->isEnabled()) return false;
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    return true;
  }

  bool stay() {
    report(QStringLiteral("ready"), QStringLiteral("1"));
    timer_.stop();
    return true;
  }

  bool closeWindow() {
    QWidget* top = window();
    if (!top || !top->isVisible()) return false;
    report(QStringLiteral("closing"), QStringLiteral("1"));
    timer_.stop();
    top->close();
    return true;
  }

  QTimer timer_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

class DriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    return key.compare(QLatin1String("korvalindriver"), Qt::CaseInsensitive) == 0 ? new Driver : nullptr;
  }
};

}  // namespace

#include "korvalin_driver.moc"
