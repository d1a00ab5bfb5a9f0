#pragma once

#include <memory>

#include "app/main_window.h"
#include "app/program_paths.h"

namespace korvalin {

class PreviewPlayer;

// The start-up sequence up to the window: output folder, the "DataPath"
// setting, removal of an old preview file, the data file. Nothing when the
// data file is missing or damaged: the fatal message has been shown then and
// the program must end. Otherwise the window, loaded and not yet shown.
std::unique_ptr<pfGesangbuch> startKorvalin(const ProgramPaths& paths, PreviewPlayer& player);

}  // namespace korvalin
