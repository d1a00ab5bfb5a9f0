#include "sounds/instrument_table.h"

#include <cstdio>
#include <string_view>

#include "songdata/utf8_text.h"

namespace korvalin {
namespace {

constexpr std::array<std::string_view, kInstrumentCount> kInstrumentNames = {
    "Konzertflügel", "Klavier", "Elektrischer Flügel", "Kneipenklavier", "E-Piano", "Piano mit Chorus", "Cembalo",
    "Clavinet", "Celesta", "Glockenspiel", "Musik-Box", "Vibraphon", "Marimba", "Xylophon", "Röhrenglocken",
    "Hackbrett", "Hammond-Orgel", "Perkussive Orgel", "Rock-Orgel", "Kirchenorgel", "Zungenorgel", "Akkordeon",
    "Mundharmonika", "Tango-Akkordeon", "Akustische Gitarre (N)", "Akustische Gitarre (S)", "E-Gitarre (Jazz)",
    "E-Gitarre, unverzerrt", "E-Gitarre, gedämpft", "E-Gitarre, übersteuert", "E-Gitarre, verzerrt",
    "Gitarrenflageoletts", "Kontrabass, gezupft", "E-Bass gezupft", "E-Bass Plektrum", "Bundloser Bass",
    "Schlagbass 1", "Schlagbass 2", "Synth. Bass 1", "Synth. Bass 2", "Geige", "Bratsche", "Chello",
    "Kontrabass, gestr.", "Geigen, tremolo", "Geigen, pizzicato", "Orchesterharfe", "Pauken", "Streicherensemble 1",
    "Streicherensemble 2", "Synth. Streicher 1", "Synth. Streicher 2", "Chor a singend", "Stimme o singend",
    "Synth. Stimme", "Orchester komplett", "Trompete", "Posaune", "Tuba", "Gedämpfte Trompete", "Horn", "Bläsersatz",
    "Synth. Bläser 1", "Synth. Bläser 2", "Sopransaxophon", "Altsaxophon", "Tenorsaxophon", "Baritonsaxophon", "Oboe",
    "Englisch Horn", "Fagott", "Klarinette", "Piccolo-Flöte", "Querflöte", "Blockflöte", "Panflöte", "Flaschenblasen",
    "Shakuhachi", "Pfeifen", "Okarina", "Lead 1 (Rechteck)", "Lead 2 (Sägezahn)", "Lead 3 (Calliope)",
    "Lead 4 (Chiffer lead)", "Lead 5 (Charang)", "Lead 6 (Stimme)", "Lead 7 (Fifths)", "Lead 8 (Bassführung)",
    "Pad 1 (New Age)", "Pad 2 (Warm)", "Pad 3 (Polysynth)", "Pad 4 (Chor)", "Pad 5 (Glas geblasen)",
    "Pad 6 (Metallisch)", "Pad 7 (Heiligenschein)", "Pad 8 (Überstreichen)", "Fx 1 (Regen)", "Fx 2 (Soundtrack)",
    "Fx 3 (Kristall)", "Fx 4 (Atmosphäre)", "Fx 5 (Helligkeit)", "Fx 6 (Kobolde)", "Fx 7 (Echos)",
    "Fx 8 (Science-fiction)", "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Dudelsack", "Fidel (Western-Violine)",
    "Shanai", "Tinkle Bell", "Agogo", "Stahltrommel", "Klangholz", "Taiko-Trommel", "Melodische Trommel",
    "Synth. Trommel", "Schließendes Hi-Hat", "Gitarrenbund", "Atemgeräusch", "Brandung", "Vogelgezwitscher",
    "Telefonklingel", "Hubschrauber", "Applaus", "Gewehrschuss",
};

constexpr std::array<std::string_view, kInstrumentGroupCount> kGroupNames = {
    "Klaviere", "Schlaginstrumente", "Orgeln u.ä.", "Gitarren", "Bässe", "Streicher, Harfe, Pauken", "Ensemble",
    "Blechbläser", "Holzbläser (ohne Flöten)", "Flöten", "Synth. Lead", "Synth. Pad", "Synth. Effekte",
    "Regionale Instrumente", "Schlagzeug", "Geräusche",
};

std::string threeDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%03d", n);
  return buffer;
}

// The numeric value of `count` characters from `start` (0-based) of a group text.
int numberAt(std::string_view text, std::size_t start, std::size_t count) {
  int value = 0;
  for (char c : utf8Mid(text, start, count)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool validGroup(int group) { return group >= 0 && group < kInstrumentGroupCount; }

}  // namespace

const std::array<std::string, kInstrumentCount>& Instrumente() {
  static const auto table = [] {
    std::array<std::string, kInstrumentCount> t;
    for (int i = 0; i < kInstrumentCount; ++i)
      t[static_cast<std::size_t>(i)] = threeDigits(i + 1) + " " + std::string(kInstrumentNames[static_cast<std::size_t>(i)]);
    return t;
  }();
  return table;
}

const std::array<std::string, kInstrumentGroupCount>& InstrumentenGruppen() {
  static const auto table = [] {
    std::array<std::string, kInstrumentGroupCount> t;
    for (int g = 0; g < kInstrumentGroupCount; ++g)
    {
      std::string& text = t[static_cast<std::size_t>(g)];
      text.append("[").append(threeDigits(8 * g + 1)).append("-").append(threeDigits(8 * g + 8)).append("]");
      text.append(kGroupNames[static_cast<std::size_t>(g)]);
    }
    return t;
  }();
  return table;
}

std::string bareInstrumentName(int program) {
  if (program < 0 || program >= kInstrumentCount) return {};
  return utf8Mid(Instrumente()[static_cast<std::size_t>(program)], 4);
}

std::string instrumentListEntry(int program) {
  if (program < 0 || program >= kInstrumentCount) return {};
  const std::string& text = Instrumente()[static_cast<std::size_t>(program)];
  return utf8Mid(text, 0, 3) + " " + utf8Mid(text, 3);
}

int groupFirstProgram(int group) {
  return validGroup(group) ? numberAt(InstrumentenGruppen()[static_cast<std::size_t>(group)], 1, 3) - 1 : -1;
}

int groupLastProgram(int group) {
  return validGroup(group) ? numberAt(InstrumentenGruppen()[static_cast<std::size_t>(group)], 5, 3) - 1 : -1;
}

std::string groupDisplayName(int group) {
  return validGroup(group) ? utf8Mid(InstrumentenGruppen()[static_cast<std::size_t>(group)], 9) : std::string();
}

int groupOfProgram(int program) {
  for (int g = 0; g < kInstrumentGroupCount; ++g)
    if (program >= groupFirstProgram(g) && program <= groupLastProgram(g)) return g;
  return -1;
}

}  // namespace korvalin
