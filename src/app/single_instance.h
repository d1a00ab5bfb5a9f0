#pragma once

#include <QLockFile>
#include <QString>

class QWidget;
#include <filesystem>
#include <memory>

namespace korvalin {

// The lock file of one user's copy of the program in one program folder:
// in `folder`, named after the user and the program folder, so that neither
// another user nor a copy in another folder is kept from starting.
QString singleInstanceLockFile(const QString& folder, unsigned userId, const std::filesystem::path& programFolder);

// Holds the lock of this user's copy in `programFolder` (in the user's runtime
// folder, or the temporary folder where there is none); nothing when another
// copy holds it.
std::unique_ptr<QLockFile> lockSingleInstance(const std::filesystem::path& programFolder);

// The local socket beside the lock file, where the running copy listens.
QString singleInstanceSocket(const std::filesystem::path& programFolder);

// A second start: asks the running copy to bring its window to the front.
// False when no copy answered.
bool askRunningCopyToShow(const std::filesystem::path& programFolder);

// The running copy: brings `window` to the front (restored from the task bar
// when minimised) whenever a second start asks. The server lives as the window's child.
void showOnSecondStart(QWidget& window, const std::filesystem::path& programFolder);

}  // namespace korvalin
