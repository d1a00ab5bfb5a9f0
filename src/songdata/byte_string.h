#pragma once

#include <string>

namespace korvalin {

// Binary data (MIDI images, file contents) held one byte per char, codes 0 to 255.
using ByteString = std::string;

}  // namespace korvalin
