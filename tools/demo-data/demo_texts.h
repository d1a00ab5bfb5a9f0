#pragma once

#include "songdata/byte_string.h"

namespace korvalin::demo {

// The help page and the information pages as RTF in Windows-1252 bytes.
ByteString demoHelpText();
// Topics begin on the line after a "[x]" marker; the first line is the title.
ByteString demoInfoText();

}  // namespace korvalin::demo
