// The playback's messages reach the window's logging category: warnings by
// default, everything once the category is switched on.
#include "app/logging/playback_logging.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include "playback/playback_log.h"

namespace korvalin {
namespace {

QStringList* collectedMessages = nullptr;
void collectMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (collectedMessages != nullptr && QString::fromUtf8(context.category) == QStringLiteral("korvalin.fluidsynth"))
    collectedMessages->append(message);
}

QStringList logEachLevel() {
  QStringList messages;
  collectedMessages = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
  logPlayback(PlaybackLogLevel::debug, "preset");
  logPlayback(PlaybackLogLevel::info, "no sound card");
  logPlayback(PlaybackLogLevel::warning, "panic");
  qInstallMessageHandler(previous);
  collectedMessages = nullptr;
  return messages;
}

TEST(PlaybackLogging, ReachesCategory) {
  logPlaybackToQt();
  EXPECT_EQ(logEachLevel(), QStringList{QStringLiteral("panic")});
  QLoggingCategory::setFilterRules(QStringLiteral("korvalin.fluidsynth*=true"));
  EXPECT_EQ(logEachLevel(), (QStringList{QStringLiteral("preset"), QStringLiteral("no sound card"), QStringLiteral("panic")}));
  QLoggingCategory::setFilterRules(QString());
  setPlaybackLogSink(nullptr);
}

}  // namespace
}  // namespace korvalin
