// A few thousand seeded user actions on the window, checked after every step,
// with the resident memory compared between the end of a warm-up and the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <random>

#include "process_memory.h"
#include "soak_window.h"

namespace korvalin::test {
namespace {

constexpr unsigned kSeed = 20261212;
constexpr int kWarmUpSteps = 500;
constexpr int kSteps = 3000;
constexpr double kAllowedGrowthMb = 20.0;

// Each sound command answers with exactly one dialog: the sound editor, the
// delete question, or a hint (no accompaniment, the standard sound).
const char* soundCommand(SoakWindow& soak, const char* key, std::map<std::string, int>& withoutOneDialog) {
  if (soak.soundCommand(key) != 1) ++withoutOneDialog[key];
  return key;
}

const char* doStep(SoakWindow& soak, std::mt19937& random, std::map<std::string, int>& withoutOneDialog) {
  switch (std::uniform_int_distribution<int>(0, 19)(random)) {
    case 0: case 1: case 2: case 3: case 4: soak.clickRandomSong(); return "song";
    case 5: soak.chooseHymnal(0); return "hymnal EG";
    case 6: soak.chooseHymnal(1); return "hymnal KG";
    case 7: soak.chooseSortTab(1); return "sort by number";
    case 8: soak.chooseSortTab(2); return "sort A-Z";
    case 9: case 10: case 11: soak.moveRandomSlider(); return "slider";
    case 12: case 13: soak.clickRandomSound(); return "sound row";
    case 14: return soundCommand(soak, "Neu", withoutOneDialog);
    case 15: return soundCommand(soak, "Bearbeiten", withoutOneDialog);
    case 16: return soundCommand(soak, "Löschen", withoutOneDialog);
    case 17: soak.pressReset(); return "reset";
    case 18: soak.pressPreview(std::uniform_int_distribution<int>(0, 1)(random)); return "preview";
    default: soak.pressStop(); return "stop";
  }
}

TEST(WindowSoak, SeededActions) {
  std::cout << "[ soak     ] window: seed " << kSeed << ", " << kSteps << " steps\n";
  std::mt19937 random(kSeed);
  SoakWindow soak(random);
  ASSERT_TRUE(soak.started()) << "the window did not start on the bundled data file";
  ASSERT_EQ(soak.brokenInvariant(), "") << "right after the start";

  const auto started = std::chrono::steady_clock::now();
  double warmUpMb = 0;
  std::map<std::string, int> tally, withoutOneDialog;
  for (int step = 1; step <= kSteps; ++step) {
    const char* action = doStep(soak, random, withoutOneDialog);
    ++tally[action];
    QApplication::processEvents();
    const std::string broken = soak.brokenInvariant();
    ASSERT_EQ(broken, "") << "step " << step << " (" << action << "), seed " << kSeed;
    if (step == kWarmUpSteps) warmUpMb = residentMegabytes();
  }
  const double endMb = residentMegabytes();
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ soak     ] window: " << seconds << " s, " << soak.window().sounds().count() << " sounds at the end, "
            << soak.modalDialogsAnswered() << " dialogs answered; resident " << warmUpMb << " MB after "
            << kWarmUpSteps << " steps, " << endMb << " MB at the end\n";
  std::cout << "[ soak     ] window actions:";
  for (const auto& [action, count] : tally) std::cout << ' ' << action << ' ' << count << ',';
  std::cout << '\n';
  EXPECT_LT(endMb - warmUpMb, kAllowedGrowthMb);
  for (const auto& [command, count] : withoutOneDialog)
    ADD_FAILURE() << "the sound command \"" << command << "\" opened no dialog (or more than one) " << count
                  << " of " << tally[command] << " times";
}

}  // namespace
}  // namespace korvalin::test
