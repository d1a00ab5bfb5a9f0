// The settings file as a new user meets it: missing, damaged (garbage, empty,
// a second damage beside an earlier one), read-only; the user's file is never
// lost, and each problem is told once.
#include <sys/stat.h>

#include <functional>

#include "session/settings_file.h"
#include "session_fixture.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public SessionTest {
 protected:
  fs::path settings() const { return dir_.file("Korvalin.pes"); }
  fs::path kept(const char* suffix = "") const { return dir_.file(std::string("Korvalin.pes.beschädigt") + suffix); }
  // A session as at start-up, with the settings file of this folder.
  Session& restart() {
    auto catalogue = readCatalogue(dataFile());
    session_ = std::make_unique<Session>(
        std::move(*catalogue), SessionFiles{dataFile(), previewFile(), dir_.file("Midi-Dateien"), false, settings()},
        player_);
    return *session_;
  }
  // A valid file with an eighth sound of the user's.
  ByteString usersFile() {
    restart().restoreSettings();
    session().addSound(makeSound(40, 48, 90));
    return serializeProgramData(session().programData());
  }
};

TEST_F(SettingsFile, DamagedKeptAside) {
  const ByteString good = usersFile();
  const struct {
    const char* what;
    ByteString content;
    std::function<void()> before;
    const char* keptSuffix;
  } cases[] = {
      {"garbage", "kein Einstellungsinhalt", [] {}, ""},
      {"empty", "", [] {}, ""},
      {"cut short", good.substr(0, good.size() / 2), [] {}, ""},
      {"a second damage", "wieder kaputt", [this] { writeBytes(kept(), "erste"); }, "-2"},
      {"a third damage", "noch mal", [this] { writeBytes(kept(), "erste"), writeBytes(kept("-2"), "zweite"); }, "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* old : {"", "-2", "-3"}) fs::remove(kept(old));
    c.before();
    writeBytes(settings(), c.content);
    const auto message = restart().restoreSettings();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Einstellungen");
    EXPECT_NE(message->text.find("ist beschädigt"), std::string::npos) << message->text;
    EXPECT_NE(message->text.find(kept(c.keptSuffix).string()), std::string::npos) << message->text;
    EXPECT_EQ(readBytes(kept(c.keptSuffix)), c.content);
    if (std::string(c.keptSuffix) != "") {
      EXPECT_EQ(readBytes(kept()), "erste");
    }
    EXPECT_EQ(session().sounds().count(), 7);  // the default sounds
    // Closing writes a new file and leaves the kept one alone; the next start says nothing.
    session().saveSettings();
    EXPECT_EQ(readBytes(kept(c.keptSuffix)), c.content);
    EXPECT_EQ(restart().restoreSettings(), std::nullopt);
  }
}

TEST_F(SettingsFile, ReadOnlyToldOnce) {
  const ByteString good = usersFile();
  const struct {
    const char* what;
    bool readOnly;
    std::function<std::optional<Message>(Session&)> change;
  } cases[] = {
      {"new sound", true, [](Session& s) { return s.addSound(makeSound(1, 2, 3)); }},
      {"changed sound", true, [](Session& s) { return s.replaceSound(makeSound(4, 5, 6)); }},
      {"deleted sound", true, [](Session& s) { return s.deleteSound(); }},
      {"writable file", false, [](Session& s) { return s.addSound(makeSound(1, 2, 3)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::chmod(settings().c_str(), 0644);
    writeBytes(settings(), good);
    if (c.readOnly) {
      ASSERT_EQ(::chmod(settings().c_str(), 0444), 0);
    }
    Session& s = restart();
    EXPECT_EQ(s.restoreSettings(), std::nullopt);  // nothing to say before a change
    EXPECT_EQ(s.sounds().count(), 8);
    s.chooseSound(8);
    const auto first = c.change(s);
    if (c.readOnly) {
      ASSERT_TRUE(first);
      EXPECT_EQ(first->title, "Einstellungen");
      EXPECT_NE(first->text.find("kann nicht geschrieben werden"), std::string::npos);
      EXPECT_NE(first->text.find(settings().string()), std::string::npos);
    } else {
      EXPECT_EQ(first, std::nullopt);
    }
    EXPECT_EQ(s.addSound(makeSound(7, 8, 9)), std::nullopt);  // once only
    s.saveSettings();
    if (c.readOnly) {
      EXPECT_EQ(readBytes(settings()), good);
    } else {
      EXPECT_NE(readBytes(settings()), good);
    }
  }
}

TEST_F(SettingsFile, KeptNamesNeverReused) {
  const fs::path file = settings();
  EXPECT_EQ(keptDamagedName(file), kept());
  writeBytes(kept(), "1");
  EXPECT_EQ(keptDamagedName(file), kept("-2"));
  writeBytes(kept("-2"), "2");
  fs::create_directory(kept("-3"));
  EXPECT_EQ(keptDamagedName(file), kept("-4"));
}

}  // namespace
}  // namespace korvalin::test
