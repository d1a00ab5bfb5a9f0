#pragma once

#include <QKeySequence>
#include <vector>

#include "app/pictures/pictures.h"

namespace korvalin {

class Session;
class SongsPage;

// Where an action's control stands: the button row under the sound list, or
// a tool button beside the song settings or the sound list.
enum class ActionPlace { Button, SongToolbar, SoundToolbar };

// One command of the songs page. Its button or tool button, its keys, its
// tooltip with the key hint and its accessible name are all made from here.
struct SongsPageAction {
  const char* objectName;
  int index;  // of a control array ("BefStart" 0 and 1), else -1
  ActionPlace place;
  pictures::Picture picture;
  const char* tooltip;
  const char* accessibleName;
  std::vector<QKeySequence> keys;  // taken by the page while it is shown
  const char* keyHint;             // also of a key the window takes (Esc)
  void (SongsPage::*handler)();
  bool (*enabled)(const Session&);  // nullptr: always
};

// In Tab order within each place.
const std::vector<SongsPageAction>& songsPageActions();

}  // namespace korvalin
