#include "preview_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <stdexcept>
#include <vector>

#include "app/startup.h"

namespace korvalin::test {
namespace {

const char* const kRtfHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 ";

// A song record: events 0 and N of each voice are outside the song.
SongRecord song(int speed, int breath, std::vector<NotenEintrag> melody, std::vector<NotenEintrag> chords) {
  SongRecord s;
  s.head = {0, speed, breath, 0};
  s.melodie.push_back({});
  s.melodie.insert(s.melodie.end(), melody.begin(), melody.end());
  s.melodie.push_back({});
  s.begleitung.push_back({});
  s.begleitung.insert(s.begleitung.end(), chords.begin(), chords.end());
  s.begleitung.push_back({});
  return s;
}

template <typename T>
T* child(const QObject& root, const char* name) {
  T* found = root.findChild<T*>(QString::fromLatin1(name));
  if (!found) throw std::runtime_error(std::string("no control ") + name);
  return found;
}

template <typename T>
T* indexedChild(const QObject& root, const char* name, int index) {
  for (T* candidate : root.findChildren<T*>(QString::fromLatin1(name)))
    if (candidate->property("index").toInt() == index) return candidate;
  throw std::runtime_error(std::string("no control ") + name + " " + std::to_string(index));
}

}  // namespace

DataFileContent previewTestContent() {
  DataFileContent c;
  c.hilfeText = std::string(kRtfHead) + "Hilfe zu Korvalin.\\par}";
  c.infoText = std::string(kRtfHead) + "Vorspann\\par\n[x]\\par\n\\b Erstes Thema\\b0\\par\nEin kurzer Text.\\par}";
  c.egNr = {{"EG 001  Macht hoch die Tür", "EG 023  Gelobet seist du, Jesu Christ", "EG 316  Lobe den Herren"},
            {1, 2, 3}};
  c.egAz = {{"Gelobet seist du, Jesu Christ  EG 023", "Lobe den Herren  EG 316", "Macht hoch die Tür  EG 001"},
            {2, 3, 1}};
  c.kgNr = {{"KG 218  Großer Gott, wir loben dich"}, {1}};
  c.kgAz = {{"Großer Gott, wir loben dich  KG 218"}, {1}};
  c.egSongs = {
      song(96, 3, {{60, 4, 0, 0, 0}, {62, 4, 1, 0, 0}, {64, 2, 0, 0, 0}, {65, 2, 0, 0, 0}, {67, 8, 0, 0, 0}},
           {{0, 8, 0, 0, 0}, {5, 4, 0, 0, 0}, {7, 4, 0, 0, 0}, {0, 8, 0, 0, 0}}),
      // Only one accompaniment event is played: no accompaniment for the sound commands.
      song(110, 0, {{67, 4, 0, 0, 0}, {69, 4, 0, 0, 0}, {71, 8, 0, 0, 0}}, {{0, 16, 0, 0, 0}}),
      song(132, 0, {{55, 4, 0, 0, 0}, {55, 4, 0, 0, 0}, {62, 4, 0, 0, 0}, {59, 4, 0, 0, 0}},
           {{7, 8, 0, 0, 0}, {2, 8, 0, 0, 0}}),
  };
  c.kgSongs = {
      song(80, 0, {{65, 4, 0, 0, 0}, {70, 4, 0, 0, 0}, {69, 8, 0, 0, 0}}, {{5, 8, 0, 0, 0}, {10, 8, 0, 0, 0}}),
  };
  return c;
}

::testing::AssertionResult sameBytes(const ByteString& actual, const ByteString& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                       << ", first difference at offset " << at;
}

SongModel openedEgSong(int row, const std::string& caption) {
  SongModel model;
  model.open(previewTestContent().egSongs[static_cast<std::size_t>(row)], caption);
  return model;
}

namespace {

QWidget* editorControl(QWidget& editor, const char* name, int index) {
  for (QWidget* candidate : editor.findChildren<QWidget*>(QString::fromLatin1(name))) {
    const QVariant own = candidate->property("index");
    if (index < 0 ? !own.isValid() : own.isValid() && own.toInt() == index) return candidate;
  }
  throw std::runtime_error(std::string("no control ") + name + " " + std::to_string(index) + " in the sound editor");
}

void clickListRow(QListWidget* list, int row) {
  ASSERT_TRUE(row >= 0 && row < list->count()) << row;
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

void chooseInstrument(GesangbuchSoundBearbeiten& editor, int side, int group, int row) {
  clickListRow(qobject_cast<QListWidget*>(editorControl(editor, "ListGruppe", side)), group);
  clickListRow(qobject_cast<QListWidget*>(editorControl(editor, "ListInstrument", side)), row);
}

void chooseVolume(GesangbuchSoundBearbeiten& editor, int volume) {
  auto* slider = qobject_cast<QSlider*>(editorControl(editor, "SliderVol", -1));
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Home);
  for (int press = 0; press < 128 && slider->value() < volume; ++press) QTest::keyClick(slider, Qt::Key_Right);
  ASSERT_EQ(slider->value(), volume);
}

void clickEditorButton(GesangbuchSoundBearbeiten& editor, const char* name, int index) {
  QTest::mouseClick(qobject_cast<QPushButton*>(editorControl(editor, name, index)), Qt::LeftButton);
}

void PreviewWindowTest::SetUp() {
  std::string error;
  const auto image = buildDataFile(previewTestContent(), &error);
  ASSERT_TRUE(image.has_value()) << error;
  writeBytes(paths().dataFile, *image);
}

void PreviewWindowTest::TearDown() { window_.reset(); }

pfGesangbuch& PreviewWindowTest::start() {
  window_ = startKorvalin(paths(), player_);
  if (!window_) throw std::runtime_error("the window did not start");
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) throw std::runtime_error("the window was not shown");
  return *window_;
}

void PreviewWindowTest::showPage(int page) {
  auto* tabs = child<QTabBar>(*window_, "TabStrip1");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page - 1).center());
  ASSERT_EQ(tabs->currentIndex(), page - 1);
}

void PreviewWindowTest::clickSong(const char* listName, int row) {
  showPage(2);
  auto* list = child<QListWidget>(*window_, listName);
  ASSERT_TRUE(list->isVisible()) << listName;
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void PreviewWindowTest::chooseHymnal(int index) {
  showPage(1);
  QTest::mouseClick(indexedChild<QPushButton>(*window_, "OptionR0", index), Qt::LeftButton);
}

void PreviewWindowTest::clickStart(int index) {
  showPage(2);
  QTest::mouseClick(indexedChild<QPushButton>(*window_, "BefStart", index), Qt::LeftButton);
}

void PreviewWindowTest::clickStop() {
  showPage(2);
  QTest::mouseClick(child<QPushButton>(*window_, "BefStop"), Qt::LeftButton);
}

void PreviewWindowTest::clickSave() {
  showPage(2);
  QTest::mouseClick(child<QPushButton>(*window_, "BefSpeichern"), Qt::LeftButton);
}

void PreviewWindowTest::clickSoundCommand(const char* key) {
  showPage(2);
  auto* toolbar = child<QToolBar>(*window_, "Toolbar2");
  for (QAction* action : toolbar->actions()) {
    if (action->objectName() == QString::fromUtf8(key)) {
      QWidget* button = toolbar->widgetForAction(action);
      ASSERT_NE(button, nullptr) << key;
      ASSERT_TRUE(button->isVisible()) << key << " is not shown in Toolbar2";
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  FAIL() << "no button " << key << " in Toolbar2";
}

QTreeWidget* PreviewWindowTest::soundList() { return child<QTreeWidget>(*window_, "ListView2"); }

void PreviewWindowTest::clickSound(const QString& melody) {
  showPage(2);
  QTreeWidget* sounds = soundList();
  const auto rows = sounds->findItems(melody, Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << melody.toStdString();
  sounds->scrollToItem(rows[0]);
  QTest::mouseClick(sounds->viewport(), Qt::LeftButton, {}, sounds->visualItemRect(rows[0]).center());
  ASSERT_EQ(selectedSoundRow(), melody);
}

QString PreviewWindowTest::selectedSoundRow() {
  const auto selected = soundList()->selectedItems();
  return selected.size() == 1 ? selected.first()->text(0) : QString();
}

int PreviewWindowTest::selectedSoundTag() {
  const auto selected = soundList()->selectedItems();
  return selected.size() == 1 ? selected.first()->data(0, Qt::UserRole).toString().toInt() : -1;
}

void PreviewWindowTest::pressOnSlider(const char* name, Qt::Key key, int times) {
  showPage(2);
  auto* slider = child<QSlider>(*window_, name);
  slider->setFocus();
  for (int i = 0; i < times; ++i) QTest::keyClick(slider, key);
}

BuildSettings PreviewWindowTest::openEg001WithChangedSettings() {
  clickSong("ListeEg123", eg123::kEg001);
  pressOnSlider("SliderTransponieren", Qt::Key_Right, 2);
  pressOnSlider("SliderSpeed", Qt::Key_Left, 3);
  clickSound(QStringLiteral("Trompete"));
  const BuildSettings expected{93, 2, 3, 56, 19, 100};
  // Should a key press not have reached a slider, the tests would blame the build.
  EXPECT_EQ(window_->song().LiedBezeichnung, kCaptionEg001);
  EXPECT_EQ(child<QSlider>(*window_, "SliderTransponieren")->value(), expected.transposition);
  EXPECT_EQ(child<QSlider>(*window_, "SliderSpeed")->value(), expected.speed);
  EXPECT_EQ(child<QSlider>(*window_, "SliderAtempause")->value(), expected.breathPause);
  return expected;
}

ByteString PreviewWindowTest::previewBytes() const {
  return std::filesystem::exists(previewFile()) ? readBytes(previewFile()) : ByteString();
}

std::vector<std::string> PreviewWindowTest::playerCalls() const {
  std::vector<std::string> calls;
  for (const auto& call : player_.calls().calls()) {
    if (call.kind == RecordingPlayer::Call::Kind::Stop) calls.push_back("stop");
    else calls.push_back("start " + (call.file == previewFile() ? std::string("Temp.mid") : call.file.string()));
  }
  return calls;
}

}  // namespace korvalin::test
