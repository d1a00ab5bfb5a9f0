#pragma once

#include <memory>

#include "app/main_window.h"
#include "app/program_paths.h"

namespace korvalin {

class AudioFileWriter;
class PreviewPlayer;

// The start-up sequence up to the window: output folder, the "DataPath"
// setting, removal of an old preview file, the data file. Nothing when the
// data file is missing or damaged: the fatal message has been shown then and
// the program must end. Otherwise the window, loaded and not yet shown. The
// window plays through `player` and writes audio files through `audioWriter`;
// both outlive it.
std::unique_ptr<pfGesangbuch> startKorvalin(const ProgramPaths& paths, PreviewPlayer& player,
                                            const AudioFileWriter& audioWriter);

}  // namespace korvalin
