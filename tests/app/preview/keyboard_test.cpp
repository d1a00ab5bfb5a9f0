// The window, the save flow and the sound editor worked with the keyboard
// alone: each key's effect, and the way Tab takes through every page and
// dialog.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "app/save_mode_dialog.h"
#include "preview_fixture.h"

namespace korvalin::test {
namespace {

// A control's name as the tests write it: the object name, and the index of a
// control array.
QString nameOf(const QWidget* w) {
  if (!w) return QStringLiteral("(none)");
  // A toolbar's button goes by its action's name.
  if (auto* tool = qobject_cast<const QToolButton*>(w); tool && tool->defaultAction())
    return tool->defaultAction()->objectName();
  const QVariant index = w->property("index");
  return index.isValid() ? QStringLiteral("%1 %2").arg(w->objectName()).arg(index.toInt()) : w->objectName();
}

std::string focusName() { return nameOf(QApplication::focusWidget()).toStdString(); }

// A key as the user presses it: to whatever has the focus.
void press(QKeyCombination key) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr) << "no window to type into";
  QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// A dialog takes keys once it is the active window; the offscreen platform
// leaves activating it to the window system.
void waitUntilActive(QWidget* dialog) {
  QApplication::setActiveWindow(dialog);
  EXPECT_EQ(QApplication::activeWindow(), dialog);
}

// The controls Tab visits from the focus on, until it comes back.
std::vector<std::string> tabCycle() {
  std::vector<std::string> visited{focusName()};
  for (int i = 0; i < 40; ++i) {
    press(QKeyCombination(Qt::Key_Tab));
    if (focusName() == visited.front()) return visited;
    visited.push_back(focusName());
  }
  return visited;
}

// Number of tracks in a MIDI file image: 2 for the melody, 3 with accompaniment.
int trackCount(const ByteString& midi) {
  if (midi.size() < 12) return 0;
  return static_cast<unsigned char>(midi[10]) * 256 + static_cast<unsigned char>(midi[11]);
}

class Keys : public PreviewWindowTest {
 public:
  // For the cases' checks.
  using PreviewWindowTest::playerCalls;
  using PreviewWindowTest::previewBytes;
  using PreviewWindowTest::window;

  pfGesangbuch& startActive() {
    start();
    QApplication::setActiveWindow(window_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return window();
  }
  // EG 001 open from the list by keyboard, with the transposition changed.
  void openSongByKeys() {
    press(QKeyCombination(Qt::CTRL, Qt::Key_2));  // the search field
    press(QKeyCombination(Qt::Key_Tab));          // the sort tabs
    press(QKeyCombination(Qt::Key_Tab));          // the song list
    ASSERT_EQ(focusName(), "ListeEg123");
    press(QKeyCombination(Qt::Key_Home));
    press(QKeyCombination(Qt::Key_Space));
    ASSERT_EQ(window().song().LiedBezeichnung, kPreviewCaptionEg001);
  }
  void focusOn(const char* name, int index = -1) {
    for (QWidget* w : window_->findChildren<QWidget*>(QString::fromLatin1(name)))
      if (index < 0 || w->property("index").toInt() == index) return w->setFocus(Qt::TabFocusReason);
    ADD_FAILURE() << "no control " << name;
  }
};

TEST_F(Keys, PageKeysShowThePages) {
  const struct {
    const char* keys;
    std::vector<QKeyCombination> presses;
    int page;
    const char* focus;  // the first control of the page shown
  } cases[] = {
      {"Strg+2", {QKeyCombination(Qt::CTRL, Qt::Key_2)}, 2, "Suche"},
      {"Strg+3", {QKeyCombination(Qt::CTRL, Qt::Key_3)}, 3, "ListeInfo"},
      {"Strg+4", {QKeyCombination(Qt::CTRL, Qt::Key_4)}, 4, "RtfHilfe"},
      {"Strg+4 Strg+1", {QKeyCombination(Qt::CTRL, Qt::Key_4), QKeyCombination(Qt::CTRL, Qt::Key_1)}, 1, "OptionR0 0"},
      {"Strg+Tab", {QKeyCombination(Qt::CTRL, Qt::Key_Tab)}, 2, "Suche"},
      {"Strg+4 Strg+Tab", {QKeyCombination(Qt::CTRL, Qt::Key_4), QKeyCombination(Qt::CTRL, Qt::Key_Tab)}, 1, "OptionR0 0"},
      {"Strg+Umschalt+Tab", {QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Backtab)}, 4, "RtfHilfe"},
      {"Strg+4 Strg+F", {QKeyCombination(Qt::CTRL, Qt::Key_4), QKeyCombination(Qt::CTRL, Qt::Key_F)}, 2, "Suche"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    startActive();
    for (QKeyCombination key : c.presses) press(key);
    EXPECT_EQ(window().aktivesRegister(), c.page);
    EXPECT_EQ(window().findChild<QTabBar*>("TabStrip1")->currentIndex(), c.page - 1);
    EXPECT_EQ(focusName(), c.focus);
  }
}

TEST_F(Keys, SongsPageKeys) {
  const struct {
    const char* keys;
    std::function<void(Keys&)> act;
    std::function<void(Keys&)> expect;
  } cases[] = {
      {"F5",
       [](Keys&) { press(QKeyCombination(Qt::Key_F5)); },
       [](Keys& t) {
         EXPECT_EQ(t.playerCalls().back(), "start Temp.mid");
         EXPECT_EQ(trackCount(t.previewBytes()), 2);
       }},
      {"Strg+P",
       [](Keys&) { press(QKeyCombination(Qt::CTRL, Qt::Key_P)); },
       [](Keys& t) {
         EXPECT_EQ(t.playerCalls().back(), "start Temp.mid");
         EXPECT_EQ(trackCount(t.previewBytes()), 2);
       }},
      {"Umschalt+F5",
       [](Keys&) { press(QKeyCombination(Qt::SHIFT, Qt::Key_F5)); },
       [](Keys& t) {
         EXPECT_EQ(t.playerCalls().back(), "start Temp.mid");
         EXPECT_EQ(trackCount(t.previewBytes()), 3);
       }},
      {"F5 Esc",
       [](Keys&) {
         press(QKeyCombination(Qt::Key_F5));
         press(QKeyCombination(Qt::Key_Escape));
       },
       [](Keys& t) { EXPECT_EQ(t.playerCalls().back(), "stop"); }},
      {"Strg+R",
       [](Keys&) { press(QKeyCombination(Qt::CTRL, Qt::Key_R)); },
       [](Keys& t) {
         EXPECT_EQ(t.window().session().controls().transposition, 0);
         EXPECT_FALSE(t.window().session().controls().resetEnabled);
       }},
      {"Enter on the song",
       [](Keys& t) {
         t.focusOn("ListeEg123");
         press(QKeyCombination(Qt::Key_Return));
       },
       [](Keys& t) {  // opened anew: the settings are the song's own again
         EXPECT_EQ(t.window().session().controls().transposition, 0);
         EXPECT_EQ(t.window().song().LiedBezeichnung, kPreviewCaptionEg001);
       }},
      {"Space on the song",
       [](Keys& t) {
         t.focusOn("ListeEg123");
         press(QKeyCombination(Qt::Key_Space));
       },
       [](Keys& t) { EXPECT_EQ(t.window().session().controls().transposition, 0); }},
      {"Down on the song list",
       [](Keys& t) {
         t.focusOn("ListeEg123");
         press(QKeyCombination(Qt::Key_Down));
       },
       [](Keys& t) { EXPECT_EQ(t.window().song().LiedBezeichnung, kPreviewCaptionEg023); }},
      {"F5, Space on the sound list",
       [](Keys& t) {
         press(QKeyCombination(Qt::Key_F5));
         t.focusOn("ListView2");
         press(QKeyCombination(Qt::Key_Space));
       },
       [](Keys& t) { EXPECT_EQ(t.playerCalls().back(), "stop"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    startActive();
    openSongByKeys();
    ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 2);
    ASSERT_EQ(window().session().controls().transposition, 2);
    c.act(*this);
    c.expect(*this);
  }
}

TEST_F(Keys, CommandKeysOpenDialogs) {
  const struct {
    const char* keys;
    QKeyCombination key;
    const char* dialog;  // object name, or the message's title
  } cases[] = {
      {"Strg+S", QKeyCombination(Qt::CTRL, Qt::Key_S), "DlgSpeichern"},
      {"Einfg", QKeyCombination(Qt::Key_Insert), "Neuen Sound erstellen"},
      {"F2", QKeyCombination(Qt::Key_F2), "Sound bearbeiten"},
      {"Entf", QKeyCombination(Qt::Key_Delete), "Sound löschen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    startActive();
    openSongByKeys();
    ui().clickSound(QStringLiteral("Trompete"));
    const std::vector<Sound> before = window().sounds().Sounds;
    QString seen;
    {
      ModalAnswers answers;
      answers.then([&seen](QWidget* dialog) {
        waitUntilActive(dialog);
        seen = dialog->objectName() == QLatin1String("DlgSpeichern") ? dialog->objectName() : dialog->windowTitle();
        press(QKeyCombination(Qt::Key_Escape));
      });
      press(c.key);
    }
    EXPECT_TRUE(seen.startsWith(QString::fromUtf8(c.dialog))) << seen.toStdString();
    EXPECT_EQ(window().sounds().Sounds, before);  // Esc leaves the sounds as they were
  }
}

TEST_F(Keys, MenuKeysOpenTheEditMenu) {
  for (Qt::Key key : {Qt::Key_Menu, Qt::Key_F10}) {
    SCOPED_TRACE(key == Qt::Key_Menu ? "Menu key" : "Shift+F10");
    startActive();
    press(QKeyCombination(Qt::CTRL, Qt::Key_4));
    ASSERT_EQ(focusName(), "RtfHilfe");
    press(key == Qt::Key_F10 ? QKeyCombination(Qt::SHIFT, key) : QKeyCombination(key));
    auto* menu = window().findChild<QMenu*>("mnuBearbeiten");
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
    EXPECT_EQ(window().aktivesTextfeld(), window().findChild<QTextEdit*>("RtfHilfe"));
    // "Alles markieren" from the keyboard, then the selection can be copied.
    QTest::keyClick(menu, Qt::Key_M);
    EXPECT_TRUE(window().aktivesTextfeld()->textCursor().hasSelection());
    EXPECT_FALSE(menu->isVisible());
  }
}

TEST_F(Keys, TabOrderOfEveryPage) {
  startActive();
  window().findChild<QTabBar*>("TabStrip1")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(tabCycle(), (std::vector<std::string>{"TabStrip1", "OptionR0 0", "OptionR0 1"}));

  openSongByKeys();
  ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 1);  // the reset button is enabled
  focusOn("TabStrip2");
  const std::vector<std::string> page2{"TabStrip2",  "ListeEg123", "SliderTransponieren", "SliderSpeed", "LiedReset",
                          "ListView2",  "Neu",        "Bearbeiten",          "Löschen",     "BefStart 0",
                          "BefStart 1", "BefStop",    "BefSpeichern",        "TabStrip1",   "Suche"};
  EXPECT_EQ(tabCycle(), page2);

  // The sort tab by the arrow key, then Tab into the alphabetical list.
  focusOn("TabStrip2");
  press(QKeyCombination(Qt::Key_Right));
  press(QKeyCombination(Qt::Key_Tab));
  EXPECT_EQ(focusName(), "ListeEgAz");

  press(QKeyCombination(Qt::CTRL, Qt::Key_3));
  EXPECT_EQ(tabCycle(), (std::vector<std::string>{"ListeInfo", "RtfInfo", "TabStrip1"}));
  press(QKeyCombination(Qt::CTRL, Qt::Key_4));
  EXPECT_EQ(tabCycle(), (std::vector<std::string>{"RtfHilfe", "TabStrip1"}));
}

// The focused control's edge, as the window shows it: true when every
// sampled pixel of its 2-pixel border is the outline's dark blue.
bool outlined(QWidget* window, QWidget* control) {
  const QImage shown = window->grab().toImage();
  QRect edge(control->mapTo(window, QPoint(0, 0)), control->size());
  if (auto* tabs = qobject_cast<QTabBar*>(control))
    edge = tabs->tabRect(tabs->currentIndex()).translated(control->mapTo(window, QPoint(0, 0)));
  const qreal ratio = shown.devicePixelRatio();
  const auto at = [&](int x, int y) { return QColor(shown.pixel(int(x * ratio), int(y * ratio))); };
  const QColor blue(0, 0, 128);
  for (int inset : {0, 1}) {
    const QPoint samples[] = {{edge.center().x(), edge.top() + inset}, {edge.center().x(), edge.bottom() - inset},
                              {edge.left() + inset, edge.center().y()}, {edge.right() - inset, edge.center().y()}};
    for (const QPoint& p : samples)
      if (at(p.x(), p.y()) != blue) return false;
  }
  return true;
}

TEST_F(Keys, FocusOutline) {
  startActive();
  openSongByKeys();
  ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 1);  // the reset button is enabled
  const struct {
    const char* control;
    int index;
  } controls[] = {{"ListeEg123", -1}, {"SliderSpeed", -1},  {"ListView2", -1}, {"BefStart", 0},
                  {"TabStrip2", -1},  {"BefSpeichern", -1}, {"TabStrip1", -1}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control);
    // Reached with the keyboard: Tab away and back.
    focusOn(c.control, c.index);
    QWidget* control = QApplication::focusWidget();
    ASSERT_NE(control, nullptr);
    press(QKeyCombination(Qt::Key_Tab));
    press(QKeyCombination(Qt::SHIFT, Qt::Key_Backtab));
    ASSERT_EQ(QApplication::focusWidget(), control);
    EXPECT_TRUE(outlined(&window(), control));
    // A mouse press, here on the title band, ends the keyboard's outline.
    QTest::mouseClick(window().findChild<QWidget*>("BezTitel"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), control);
    EXPECT_FALSE(outlined(&window(), control));
  }
}

TEST_F(Keys, NoOutlineAtRest) {
  startActive();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_FALSE(outlined(&window(), focused));
  QWidget* outline = window().findChild<QWidget*>("FocusOutline");
  EXPECT_TRUE(!outline || !outline->isVisible());
}

TEST_F(Keys, SoundEditorByKeyboard) {
  startActive();
  openSongByKeys();
  std::vector<std::string> cycle;
  std::string focusAfterAltB;
  std::string focusAfterAltL;
  std::vector<std::string> callsAfterF5;
  {
    ModalAnswers answers;
    answers.then([&](QWidget*) {
      waitUntilActive(QApplication::activeModalWidget());
      // A group's letter leads to its first list; the volume's letter to the slider.
      press(QKeyCombination(Qt::ALT, Qt::Key_B));
      focusAfterAltB = focusName();
      press(QKeyCombination(Qt::ALT, Qt::Key_L));
      focusAfterAltL = focusName();
      press(QKeyCombination(Qt::ALT, Qt::Key_M));
      cycle = tabCycle();
      press(QKeyCombination(Qt::Key_F5));
      callsAfterF5 = playerCalls();
      press(QKeyCombination(Qt::Key_Escape));
    });
    press(QKeyCombination(Qt::Key_Insert));
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"ListGruppe 0", "ListInstrument 0", "BefV 0", "ListGruppe 1", "ListInstrument 1",
                                "BefV 1", "SliderVol", "BefV 2", "BefStop", "BefOk", "BefAbbrechen"}));
  EXPECT_EQ(focusAfterAltB, "ListGruppe 1");
  EXPECT_EQ(focusAfterAltL, "SliderVol");
  ASSERT_FALSE(callsAfterF5.empty());
  EXPECT_EQ(callsAfterF5.back(), "start Temp.mid");
}

TEST_F(Keys, SaveFlowByKeyboard) {
  startActive();
  openSongByKeys();
  std::string firstFocus;
  std::vector<std::string> cycle;
  bool melodyOnlyChosen = false;
  std::string saveAsTitle;
  {
    ModalAnswers answers;
    answers
        .then([&](QWidget* dialog) {
          waitUntilActive(dialog);
          firstFocus = focusName();
          cycle = tabCycle();
          press(QKeyCombination(Qt::Key_Down));  // "Nur die Melodie"
          auto* melodyOnly = qobject_cast<QRadioButton*>(QApplication::focusWidget());
          melodyOnlyChosen = melodyOnly && melodyOnly->isChecked();
          press(QKeyCombination(Qt::Key_Return));
        })
        .then([&](QWidget* dialog) {
          waitUntilActive(dialog);
          saveAsTitle = dialog->windowTitle().toStdString();
          QTest::keyClick(dialog, Qt::Key_Escape);
        });
    press(QKeyCombination(Qt::CTRL, Qt::Key_S));
  }
  EXPECT_EQ(firstFocus, "Option1 0");
  EXPECT_EQ(cycle, (std::vector<std::string>{"Option1 0", "GanzesLied", "BefOk", "BefAbbrechen"}));
  EXPECT_TRUE(melodyOnlyChosen);
  EXPECT_EQ(saveAsTitle, "Gesangbuchlied als MIDI- oder Audiodatei speichern unter");
  EXPECT_FALSE(window().session().savePolyphonic());

  // The underlined letters lead to the choices.
  waitUntilActive(window_.get());  // back in the window, as after every dialog
  std::vector<std::string> focusAfterLetters;
  {
    ModalAnswers answers;
    answers.then([&](QWidget* dialog) {
      waitUntilActive(dialog);
      for (Qt::Key letter : {Qt::Key_B, Qt::Key_M, Qt::Key_G}) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        focusAfterLetters.push_back(focusName());
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    press(QKeyCombination(Qt::CTRL, Qt::Key_S));
  }
  EXPECT_EQ(focusAfterLetters, (std::vector<std::string>{"Option1 0", "Option1 1", "GanzesLied"}));
}

// Alt+O and Alt+A press the dialog's buttons, as a click does.
TEST(SaveModeKeys, LettersPress) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "Alt+O" : "Alt+A");
    DlgSpeichern dialog;
    dialog.show();
    waitUntilActive(&dialog);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, ok ? Qt::Key_O : Qt::Key_A,
                    Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 2000));
    EXPECT_EQ(dialog.Abbruch, !ok);
  }
}

}  // namespace
}  // namespace korvalin::test
