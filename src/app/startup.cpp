#include "app/startup.h"

#include <QSettings>
#include <system_error>

#include "app/message_box.h"
#include "songdata/catalogue.h"

namespace korvalin {

std::unique_ptr<pfGesangbuch> startKorvalin(const ProgramPaths& paths, PreviewPlayer& player,
                                            const AudioFileWriter& audioWriter) {
  std::error_code ec;
  // Installed, the save folder in the user's music folder is made on the first save.
  if (!paths.installed) std::filesystem::create_directory(paths.exportFolder, ec);
  paths.createUserFolders();
  QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvalin1 Daskaro"));
  registry.setValue(QStringLiteral("Data/DataPath"), QString::fromStdString((paths.dataFolder() / "").string()));
  std::filesystem::remove(paths.previewFile, ec);

  auto catalogue = readCatalogue(paths.dataFile);
  if (!catalogue) {
    showMessage(nullptr, fatalDataFileMessage());
    return nullptr;
  }
  auto window = std::make_unique<pfGesangbuch>(paths, std::move(*catalogue), player, audioWriter);
  window->load();
  return window;
}

}  // namespace korvalin
