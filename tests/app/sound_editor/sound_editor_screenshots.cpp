// korvalin_sound_editor_screenshots OUTDIR: writes the sound editor as
// sound-editor-neu.png and sound-editor-bearbeiten.png, for looking it over.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "app/sound_editor/sound_editor.h"

namespace {

bool shoot(const QString& art, const korvalin::Sound& sound, const QString& file) {
  korvalin::GesangbuchSoundBearbeiten editor(korvalin::SoundTestActions{});
  bool saved = false;
  QTimer::singleShot(0, &editor, [&] {
    saved = editor.grab().save(file);
    editor.reject();
  });
  editor.SoundEinrichten(art, sound);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) return 1;
  const bool ok = shoot(QStringLiteral("Neuer"), {}, out.filePath(QStringLiteral("sound-editor-neu.png"))) &&
                  shoot(QStringLiteral("Bearbeiten"), korvalin::makeSound(16, 102, 127),
                        out.filePath(QStringLiteral("sound-editor-bearbeiten.png")));
  return ok ? 0 : 1;
}
