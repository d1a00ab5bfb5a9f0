// What a screen reader finds through Qt's accessibility interfaces: a name
// for every control of every page and dialog, buttons that take the focus,
// the window as a window, values in words.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include "app/save_mode_dialog.h"
#include "preview_fixture.h"

namespace korvalin::test {
namespace {

bool needsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
      return true;
    default:
      return false;
  }
}

QString describe(QAccessibleInterface* control) {
  const QObject* object = control->object();
  QString text = QStringLiteral("role %1").arg(static_cast<int>(control->role()));
  if (object) text += QStringLiteral(" %1 %2").arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
  return text;
}

// Every visible control below `control` that a screen reader cannot name, and
// every button it cannot reach with Tab. The entries of lists and tables are
// their texts; they are not walked.
void walk(QAccessibleInterface* control, QStringList& faults, int& named) {
  if (!control || !control->isValid() || control->state().invisible) return;
  const QAccessible::Role role = control->role();
  if (needsName(role)) {
    if (control->text(QAccessible::Name).trimmed().isEmpty()) faults << QStringLiteral("nameless: ") + describe(control);
    else ++named;
  }
  if (role == QAccessible::Button)
    if (auto* widget = qobject_cast<QWidget*>(control->object()); widget && !(widget->focusPolicy() & Qt::TabFocus))
      faults << QStringLiteral("no Tab stop: ") + describe(control);
  if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree) return;
  for (int i = 0; i < control->childCount(); ++i) walk(control->child(i), faults, named);
}

// The faults of a window; also fails when nothing was named, as a walk that
// found no controls proves nothing.
QStringList faultsOf(QWidget* window) {
  QStringList faults;
  int named = 0;
  walk(QAccessible::queryAccessibleInterface(window), faults, named);
  if (named == 0) faults << QStringLiteral("no named control in ") + window->objectName();
  return faults;
}

class Access : public PreviewWindowTest {};

TEST_F(Access, PagesNameControls) {
  start();
  ui().clickSong("ListeEg123", previewEgNr::kEg001);
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    ui().showPage(page);
    EXPECT_EQ(faultsOf(&window()), QStringList());
  }
}

TEST_F(Access, DialogsNameControls) {
  start();
  ui().clickSong("ListeEg123", previewEgNr::kEg001);
  QStringList editorFaults;
  QStringList modeFaults;
  QString volumeName;
  QString volumeValue;
  {
    ModalAnswers answers;
    answers.then([&](QWidget* dialog) {
      editorFaults = faultsOf(dialog);
      QAccessibleInterface* volume = QAccessible::queryAccessibleInterface(control<QSlider>(*dialog, "SliderVol"));
      volumeName = volume->text(QAccessible::Name);
      volumeValue = volume->text(QAccessible::Value);
      qobject_cast<QDialog*>(dialog)->reject();
    });
    ui().clickSoundCommand("Neu");
  }
  {
    ModalAnswers answers;
    answers.then([&](QWidget* dialog) {
      modeFaults = faultsOf(dialog);
      qobject_cast<QDialog*>(dialog)->reject();
    });
    ui().clickSave();
  }
  EXPECT_EQ(editorFaults, QStringList());
  EXPECT_EQ(modeFaults, QStringList());
  EXPECT_EQ(volumeName, "Begleit-Lautstärke");
  EXPECT_EQ(volumeValue, "Lautstärke 100 von 127");
}

TEST_F(Access, WindowTabsAndTitle) {
  start();
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), window().windowTitle());

  // Page tabs are read without the blanks that space them.
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(ui().control<QTabBar>("TabStrip1"));
  QStringList names;
  for (int i = 0; i < ui().control<QTabBar>("TabStrip1")->count(); ++i) names << tabs->child(i)->text(QAccessible::Name);
  EXPECT_EQ(names, (QStringList{"Gesangbücher", "Lieder zum Gesangbuch", "Infos", "Hilfe"}));
  EXPECT_EQ(ui().control<QTabBar>("TabStrip1")->tabText(2), "Infos  ");  // as it looks

  QAccessibleInterface* title = QAccessible::queryAccessibleInterface(ui().control<QWidget>("AnzeigeTitel"));
  EXPECT_EQ(title->role(), QAccessible::Graphic);
  EXPECT_EQ(title->text(QAccessible::Name), QString());
}

TEST_F(Access, SlidersSayValues) {
  start();
  ui().clickSong("ListeEg123", previewEgNr::kEg001);
  ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 2);
  auto* speed = ui().control<QSlider>("SliderSpeed");
  speed->setFocus();
  QTest::keyClick(speed, Qt::Key_Home);  // 50 beats per minute
  const struct {
    const char* name;
    QString spokenName;
    QString value;
  } sliders[] = {
      {"SliderTransponieren", "Transponieren", "plus 2 Halbtöne"},
      {"SliderSpeed", "Speed", "50 Schläge pro Minute"},
  };
  for (const auto& s : sliders) {
    SCOPED_TRACE(s.name);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(ui().control<QSlider>(s.name));
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), s.spokenName);
    EXPECT_EQ(slider->text(QAccessible::Value), s.value);
    ASSERT_NE(slider->valueInterface(), nullptr);
  }
}

}  // namespace
}  // namespace korvalin::test
