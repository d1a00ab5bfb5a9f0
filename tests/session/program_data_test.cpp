// What the settings file keeps of a session, and the restore at start-up.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

using SettingsRoundTrip = SessionTest;

TEST_F(SettingsRoundTrip, StartsWhereItEnded) {
  session().chooseSong(kEgNr, smallEgNr::kEg316);
  session().chooseHymnal(Hymnal::Kg);
  session().chooseSong(kKgAz, smallKgAz::kKg405);
  session().addSound(makeSound(40, 48, 90));
  const ProgramData stored = session().programData();
  EXPECT_EQ(stored.egSong, "Lobe den Herren, den mächtigen König der Ehren");
  EXPECT_EQ(stored.kgSong, "Nun danket alle Gott");
  EXPECT_EQ(stored.SoundNr, 8);

  SetUp();
  EXPECT_EQ(session().restore(stored), std::nullopt);
  EXPECT_EQ(session().hymnal(), Hymnal::Kg);
  EXPECT_EQ(session().sortOrder(), SortOrder::ByNumber);
  EXPECT_EQ(caption(), smallCaption::kKg405);
  EXPECT_EQ(session().selectedRow(kEgNr), smallEgNr::kEg316);
  EXPECT_EQ(session().selectedRow(kEgAz), smallEgAz::kEg316);
  EXPECT_EQ(session().selectedRow(kKgAz), smallKgAz::kKg405);
  EXPECT_EQ(session().sounds().count(), 8);
  EXPECT_EQ(session().programData(), stored);
}

TEST_F(SettingsRoundTrip, NoFileDefaults) {
  EXPECT_EQ(session().hymnal(), Hymnal::Eg);
  EXPECT_EQ(session().sounds().SoundNr, 1);
  EXPECT_EQ(session().sounds().count(), 7);
  EXPECT_EQ(caption(), "");
  const ProgramData data = session().programData();
  EXPECT_EQ(data.egSong, "");
  EXPECT_EQ(data.kgSong, "");
}

// The last song that cannot be opened is told once, whichever hymnal it belongs to.
TEST_F(SettingsRoundTrip, BadLastSongOnce) {
  ProgramData stored;
  stored.egSong = "Fröhlich soll mein Herze springen";
  stored.kgSong = "Großer Gott, wir loben dich";
  stored.SoundNr = 9;  // beyond the table: the standard sound
  stored.Sounds = defaultSounds();
  for (Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    SCOPED_TRACE(hymnal == Hymnal::Eg ? "EG" : "KG");
    stored.hymnal = hymnal;
    SetUp();
    writeBytes(dataFile(), "damaged since start-up");
    const auto message = session().restore(stored);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Das ausgewählte Lied konnte nicht geöffnet werden!\nDie Datei ist beschädigt.");
    EXPECT_EQ(session().sounds().SoundNr, 1);
    EXPECT_EQ(session().selectedRow(hymnal == Hymnal::Eg ? kEgNr : kKgNr),
              hymnal == Hymnal::Eg ? smallEgNr::kEg036 : smallKgNr::kKg218);
  }
}

}  // namespace
}  // namespace korvalin::test
