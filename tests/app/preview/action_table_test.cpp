// Every command of the songs page's action table, once by a click on its
// control and once by its key: both do the same, and the control carries the
// table's tooltip, key hint and accessible name.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>

#include "app/songs_page_actions.h"
#include "preview_fixture.h"

namespace korvalin::test {
namespace {

QWidget* controlOf(QWidget& window, const SongsPageAction& row) {
  if (row.place == ActionPlace::Button) return control<QPushButton>(window, row.objectName, row.index);
  for (auto* tool : window.findChildren<QToolButton*>())
    if (tool->defaultAction() && tool->defaultAction()->objectName() == QString::fromUtf8(row.objectName)) return tool;
  return nullptr;
}

void press(QKeySequence key) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
}

int trackCount(const ByteString& midi) {
  return midi.size() < 12 ? 0 : static_cast<unsigned char>(midi[10]) * 256 + static_cast<unsigned char>(midi[11]);
}

class ActionTable : public PreviewWindowTest {
 public:
  using PreviewWindowTest::playerCalls;
  using PreviewWindowTest::previewBytes;
  using PreviewWindowTest::ui;
  using PreviewWindowTest::window;

  void startWithSong() {
    start();
    QApplication::setActiveWindow(window_.get());
    ui().clickSong("ListeEg123", previewEgNr::kEg001);
    ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 2);
    ui().clickSound(QStringLiteral("Trompete"));
  }
  // The dialog a command opened (its object name or the start of its title), closed with Esc.
  QString dialogOf(const std::function<void()>& act) {
    QString seen;
    ModalAnswers answers;
    answers.then([&seen](QWidget* dialog) {
      seen = dialog->objectName() == QLatin1String("DlgSpeichern") ? dialog->objectName() : dialog->windowTitle();
      QApplication::setActiveWindow(dialog);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    act();
    return seen;
  }
};

TEST_F(ActionTable, EachByClickAndKey) {
  // What each command does, checked after it ran; a command without a check fails.
  const std::map<std::string, std::function<void(ActionTable&, const std::function<void()>&)>> effects{
      {"BefStart 0",
       [](ActionTable& t, const auto& act) {
         act();
         EXPECT_EQ(t.playerCalls().back(), "start Temp.mid");
         EXPECT_EQ(trackCount(t.previewBytes()), 2);
       }},
      {"BefStart 1",
       [](ActionTable& t, const auto& act) {
         act();
         EXPECT_EQ(trackCount(t.previewBytes()), 3);
       }},
      {"BefStop",
       [](ActionTable& t, const auto& act) {
         t.ui().control<QPushButton>("BefStart", 0)->click();
         act();
         EXPECT_EQ(t.playerCalls().back(), "stop");
       }},
      {"BefSpeichern", [](ActionTable& t, const auto& act) { EXPECT_EQ(t.dialogOf(act), "DlgSpeichern"); }},
      {"LiedReset",
       [](ActionTable& t, const auto& act) {
         act();
         EXPECT_EQ(t.window().session().controls().transposition, 0);
       }},
      {"Neu",
       [](ActionTable& t, const auto& act) { EXPECT_TRUE(t.dialogOf(act).startsWith("Neuen Sound erstellen")); }},
      {"Bearbeiten",
       [](ActionTable& t, const auto& act) { EXPECT_TRUE(t.dialogOf(act).startsWith("Sound bearbeiten")); }},
      {"Löschen", [](ActionTable& t, const auto& act) { EXPECT_EQ(t.dialogOf(act), "Sound löschen"); }},
  };
  for (const SongsPageAction& row : songsPageActions()) {
    const std::string name = std::string(row.objectName) + (row.index >= 0 ? " " + std::to_string(row.index) : "");
    SCOPED_TRACE(name);
    const auto effect = effects.find(name);
    ASSERT_NE(effect, effects.end()) << "no check for this command";
    const QKeySequence key = row.keys.empty() ? QKeySequence(QString::fromUtf8(row.keyHint)) : row.keys.front();
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(byKey ? "key" : "click");
      startWithSong();
      QWidget* control = controlOf(window(), row);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->accessibleName(), QString::fromUtf8(row.accessibleName));
      EXPECT_TRUE(control->toolTip().endsWith(QStringLiteral(" (%1)").arg(QString::fromUtf8(row.keyHint))))
          << control->toolTip().toStdString();
      effect->second(*this, [&] {
        if (byKey) press(key);
        else QTest::mouseClick(control, Qt::LeftButton);
      });
    }
  }
}

}  // namespace
}  // namespace korvalin::test
