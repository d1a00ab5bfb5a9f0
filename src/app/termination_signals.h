#pragma once

class QWidget;

namespace korvalin {

// SIGTERM, SIGINT and SIGHUP close the window as the user would, so that the
// program shuts down in order and ends with status 0.
void closeOnTerminationSignals(QWidget& window);

}  // namespace korvalin
