#pragma once

#include <array>
#include <string>

namespace korvalin {

inline constexpr int kInstrumentCount = 128;
inline constexpr int kInstrumentGroupCount = 16;

// "001 Konzertflügel" ... "128 Gewehrschuss", indexed by MIDI program number (UTF-8).
const std::array<std::string, kInstrumentCount>& Instrumente();
// "[001-008]Klaviere" ... "[121-128]Geräusche".
const std::array<std::string, kInstrumentGroupCount>& InstrumentenGruppen();

// The name without its number: "Kirchenorgel" for program 19. Empty outside 0 to 127.
std::string bareInstrumentName(int program);
// The entry of the sound editor's instrument list: "020  Kirchenorgel".
std::string instrumentListEntry(int program);

// First and last program number (from 0) of a group, read from its text.
int groupFirstProgram(int group);
int groupLastProgram(int group);
// The group name shown to the user: "Orgeln u.ä.".
std::string groupDisplayName(int group);
// The first group whose range holds the program; -1 if none.
int groupOfProgram(int program);

}  // namespace korvalin
