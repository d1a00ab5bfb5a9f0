#include "sounds/instrument_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {
namespace {

// The General MIDI programs 1 to 128 with their German names.
constexpr std::string_view kNames =
    "Konzertflügel;Klavier;Elektrischer Flügel;Kneipenklavier;E-Piano;Piano mit Chorus;Cembalo;Clavinet;Celesta;"
    "Glockenspiel;Musik-Box;Vibraphon;Marimba;Xylophon;Röhrenglocken;Hackbrett;Hammond-Orgel;Perkussive Orgel;"
    "Rock-Orgel;Kirchenorgel;Zungenorgel;Akkordeon;Mundharmonika;Tango-Akkordeon;Akustische Gitarre (N);"
    "Akustische Gitarre (S);E-Gitarre (Jazz);E-Gitarre, unverzerrt;E-Gitarre, gedämpft;E-Gitarre, übersteuert;"
    "E-Gitarre, verzerrt;Gitarrenflageoletts;Kontrabass, gezupft;E-Bass gezupft;E-Bass Plektrum;Bundloser Bass;"
    "Schlagbass 1;Schlagbass 2;Synth. Bass 1;Synth. Bass 2;Geige;Bratsche;Chello;Kontrabass, gestr.;"
    "Geigen, tremolo;Geigen, pizzicato;Orchesterharfe;Pauken;Streicherensemble 1;Streicherensemble 2;"
    "Synth. Streicher 1;Synth. Streicher 2;Chor a singend;Stimme o singend;Synth. Stimme;Orchester komplett;"
    "Trompete;Posaune;Tuba;Gedämpfte Trompete;Horn;Bläsersatz;Synth. Bläser 1;Synth. Bläser 2;Sopransaxophon;"
    "Altsaxophon;Tenorsaxophon;Baritonsaxophon;Oboe;Englisch Horn;Fagott;Klarinette;Piccolo-Flöte;Querflöte;"
    "Blockflöte;Panflöte;Flaschenblasen;Shakuhachi;Pfeifen;Okarina;Lead 1 (Rechteck);Lead 2 (Sägezahn);"
    "Lead 3 (Calliope);Lead 4 (Chiffer lead);Lead 5 (Charang);Lead 6 (Stimme);Lead 7 (Fifths);"
    "Lead 8 (Bassführung);Pad 1 (New Age);Pad 2 (Warm);Pad 3 (Polysynth);Pad 4 (Chor);Pad 5 (Glas geblasen);"
    "Pad 6 (Metallisch);Pad 7 (Heiligenschein);Pad 8 (Überstreichen);Fx 1 (Regen);Fx 2 (Soundtrack);"
    "Fx 3 (Kristall);Fx 4 (Atmosphäre);Fx 5 (Helligkeit);Fx 6 (Kobolde);Fx 7 (Echos);Fx 8 (Science-fiction);"
    "Sitar;Banjo;Shamisen;Koto;Kalimba;Dudelsack;Fidel (Western-Violine);Shanai;Tinkle Bell;Agogo;Stahltrommel;"
    "Klangholz;Taiko-Trommel;Melodische Trommel;Synth. Trommel;Schließendes Hi-Hat;Gitarrenbund;Atemgeräusch;"
    "Brandung;Vogelgezwitscher;Telefonklingel;Hubschrauber;Applaus;Gewehrschuss";

std::vector<std::string> expectedNames() {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t semicolon; (semicolon = kNames.find(';', start)) != std::string_view::npos; start = semicolon + 1)
    names.emplace_back(kNames.substr(start, semicolon - start));
  names.emplace_back(kNames.substr(start));
  return names;
}

TEST(InstrumentTable, NumberedNames) {
  const std::vector<std::string> names = expectedNames();
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kInstrumentCount));
  for (int program = 0; program < kInstrumentCount; ++program) {
    SCOPED_TRACE(program);
    char number[8];
    std::snprintf(number, sizeof number, "%03d", program + 1);
    EXPECT_EQ(Instrumente()[program], std::string(number) + " " + names[program]);
    EXPECT_EQ(bareInstrumentName(program), names[program]);
    EXPECT_EQ(instrumentListEntry(program), std::string(number) + "  " + names[program]);
  }
}

TEST(InstrumentTable, NamedAndGroups) {
  struct Case {
    int program;
    const char* text;
    const char* bare;
    const char* listEntry;
    int group;
    const char* groupName;
  };
  const Case cases[] = {
      {0, "001 Konzertflügel", "Konzertflügel", "001  Konzertflügel", 0, "Klaviere"},
      {19, "020 Kirchenorgel", "Kirchenorgel", "020  Kirchenorgel", 2, "Orgeln u.ä."},
      {52, "053 Chor a singend", "Chor a singend", "053  Chor a singend", 6, "Ensemble"},
      {102, "103 Fx 7 (Echos)", "Fx 7 (Echos)", "103  Fx 7 (Echos)", 12, "Synth. Effekte"},
      {127, "128 Gewehrschuss", "Gewehrschuss", "128  Gewehrschuss", 15, "Geräusche"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(Instrumente()[c.program], c.text);
    EXPECT_EQ(bareInstrumentName(c.program), c.bare);
    EXPECT_EQ(instrumentListEntry(c.program), c.listEntry);
    EXPECT_EQ(groupOfProgram(c.program), c.group);
    EXPECT_EQ(groupDisplayName(c.group), c.groupName);
  }
  EXPECT_EQ(19 - groupFirstProgram(2), 3);  // the fourth organ
}

TEST(InstrumentTable, GroupTexts) {
  const char* const expected[kInstrumentGroupCount] = {
      "[001-008]Klaviere",       "[009-016]Schlaginstrumente",        "[017-024]Orgeln u.ä.",
      "[025-032]Gitarren",       "[033-040]Bässe",                    "[041-048]Streicher, Harfe, Pauken",
      "[049-056]Ensemble",       "[057-064]Blechbläser",              "[065-072]Holzbläser (ohne Flöten)",
      "[073-080]Flöten",         "[081-088]Synth. Lead",              "[089-096]Synth. Pad",
      "[097-104]Synth. Effekte", "[105-112]Regionale Instrumente",    "[113-120]Schlagzeug",
      "[121-128]Geräusche",
  };
  for (int g = 0; g < kInstrumentGroupCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(InstrumentenGruppen()[g], expected[g]);
    EXPECT_EQ(groupDisplayName(g), std::string(expected[g]).substr(9));
  }
}

TEST(InstrumentTable, GroupsOfEight) {
  int nextProgram = 0;
  for (int g = 0; g < kInstrumentGroupCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(groupFirstProgram(g), nextProgram);
    EXPECT_EQ(groupLastProgram(g) - groupFirstProgram(g), 7);
    nextProgram = groupLastProgram(g) + 1;
  }
  EXPECT_EQ(nextProgram, kInstrumentCount);
  for (int program = 0; program < kInstrumentCount; ++program) EXPECT_EQ(groupOfProgram(program), program / 8) << program;
}

TEST(InstrumentTable, OutsideTheTable) {
  for (int program : {-1, 128}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(bareInstrumentName(program), "");
    EXPECT_EQ(groupOfProgram(program), -1);
  }
}

}  // namespace
}  // namespace korvalin
