#pragma once

class QWidget;

namespace korvalin {

// SIGTERM, SIGINT and SIGHUP close the window as the user would, so that the
// program shuts down in order and ends with status 0; a second signal while
// the first is still being handled ends the program at once. The handlers are
// checked every second and put back when something replaced them.
void closeOnTerminationSignals(QWidget& window);

}  // namespace korvalin
