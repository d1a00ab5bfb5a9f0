// The sound list: rows sorted by melody instrument, tags, the current sound and
// a click on a row.
#include <QTest>
#include <QTreeWidget>

#include "window_fixture.h"

namespace korvalin::test {
namespace {

class SoundList : public WindowTest {
 protected:
  QTreeWidget* soundList() { return ui().soundList(); }
  static QString tag(const QTreeWidgetItem* row) { return row->data(0, Qt::UserRole).toString(); }
  QTreeWidgetItem* rowOf(const QString& melody) {
    const auto found = soundList()->findItems(melody, Qt::MatchExactly, 0);
    EXPECT_EQ(found.size(), 1) << melody.toStdString();
    return found.value(0);
  }
};

TEST_F(SoundList, FirstStartDefaults) {
  start();
  ui().showPage(2);
  QTreeWidget* sounds = soundList();
  const QTreeWidgetItem* header = sounds->headerItem();
  EXPECT_EQ(header->text(0), "Melodie-Instrument");
  EXPECT_EQ(header->text(1), "Begleit-Instrument");
  // Cut captions end in "…"; the tooltip holds the whole one.
  EXPECT_EQ(header->toolTip(2), "Begleit-Lautstärke");
  const QString cut = header->text(2);
  EXPECT_TRUE(cut.endsWith(u'…') && header->toolTip(2).startsWith(cut.chopped(1))) << cut.toStdString();
  const QStringList expected[] = {
      {"Chello", "Streicherensemble 1", "127", "5"},  {"Hammond-Orgel", "Fx 7 (Echos)", "127", "2"},
      {"Kirchenorgel", "Kirchenorgel", "100", "1"},   {"Mundharmonika", "Kirchenorgel", "100", "3"},
      {"Posaune", "Posaune", "112", "7"},             {"Querflöte", "Chor a singend", "100", "6"},
      {"Trompete", "Kirchenorgel", "100", "4"},
  };
  ASSERT_EQ(sounds->topLevelItemCount(), std::size(expected));
  for (int i = 0; i < sounds->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = sounds->topLevelItem(i);
    EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2), tag(row)}), expected[i]) << "row " << i;
  }
  ASSERT_NE(sounds->currentItem(), nullptr);
  EXPECT_EQ(sounds->currentItem()->text(0), "Kirchenorgel");
  EXPECT_EQ(sounds->selectedItems(), QList<QTreeWidgetItem*>{sounds->currentItem()});
  EXPECT_EQ(window().sounds().SoundNr, 1);
}

TEST_F(SoundList, ClickMakesCurrent) {
  start();
  ui().showPage(2);
  const struct {
    QString melody;
    int soundNr;
    int melodyProgram;
    int accompanimentProgram;
    int volume;
  } clicks[] = {
      {"Posaune", 7, 57, 57, 112},
      {"Querflöte", 6, 73, 52, 100},
      {"Chello", 5, 42, 48, 127},
      {"Kirchenorgel", 1, 19, 19, 100},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.melody.toStdString());
    player_.clear();
    QTreeWidgetItem* row = rowOf(c.melody);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(soundList()->viewport(), Qt::LeftButton, {}, soundList()->visualItemRect(row).center());
    EXPECT_EQ(window().sounds().SoundNr, c.soundNr);
    EXPECT_EQ(soundList()->currentItem(), row);
    ASSERT_EQ(player_.calls().size(), 1u);
    EXPECT_EQ(player_.calls()[0].kind, RecordingPlayer::Call::Kind::Stop);
    const BuildSettings build = window().buildSettings();
    EXPECT_EQ(build.melodyProgram, c.melodyProgram);
    EXPECT_EQ(build.accompanimentProgram, c.accompanimentProgram);
    EXPECT_EQ(build.accompanimentVolume, c.volume);
  }
}

}  // namespace
}  // namespace korvalin::test
