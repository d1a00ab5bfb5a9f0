#include "app/single_instance.h"

#include "app/startup_log.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <system_error>

namespace korvalin {

QString singleInstanceLockFile(const QString& folder, unsigned userId, const std::filesystem::path& programFolder) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(programFolder, ec);
  if (ec) canonical = programFolder;
  const QByteArray folderKey =
      QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha256).toHex().left(16);
  return QDir(folder).filePath(QStringLiteral("korvalin-%1-%2.lock").arg(userId).arg(QString::fromLatin1(folderKey)));
}

namespace {

constexpr int kAnswerMs = 2000;

// Without a runtime folder (no desktop session) the temporary folder serves;
// the user's number in the name keeps users apart there.
QString lockFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

QString singleInstanceSocket(const std::filesystem::path& programFolder) {
  return singleInstanceLockFile(lockFolder(), ::getuid(), programFolder) + QStringLiteral(".socket");
}

bool askRunningCopyToShow(const std::filesystem::path& programFolder) {
  QLocalSocket socket;
  socket.connectToServer(singleInstanceSocket(programFolder));
  if (!socket.waitForConnected(kAnswerMs)) return false;
  socket.write("show\n");
  return socket.waitForBytesWritten(kAnswerMs);
}

void showOnSecondStart(QWidget& window, const std::filesystem::path& programFolder) {
  auto* server = new QLocalServer(&window);
  // Only this user may knock, also where the socket lies in the shared temporary folder.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  const QString name = singleInstanceSocket(programFolder);
  QLocalServer::removeServer(name);  // left by a copy that was killed: this one holds the lock
  if (!server->listen(name)) return;
  QObject::connect(server, &QLocalServer::newConnection, &window, [server, &window] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, &window, [socket, &window] {
        if (!socket->readAll().contains("show")) return;
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
        qCInfo(lcStartup, "second start: window brought to the front");
      });
    }
  });
}

std::unique_ptr<QLockFile> lockSingleInstance(const std::filesystem::path& programFolder) {
  auto lock = std::make_unique<QLockFile>(singleInstanceLockFile(lockFolder(), ::getuid(), programFolder));
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

}  // namespace korvalin
