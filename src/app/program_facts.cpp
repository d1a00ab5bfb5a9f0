#include "app/program_facts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace korvalin {
namespace {

QString native(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

QString programVersion() { return QStringLiteral(KORVALIN_VERSION); }

QStringList programFacts(const ProgramPaths& paths) {
  return {
      QStringLiteral("Version %1, %2.")
          .arg(programVersion(), paths.installed ? QStringLiteral("als Programm installiert")
                                                 : QStringLiteral("alle Dateien im Programmordner")),
      QStringLiteral("Liederdaten: %1").arg(native(paths.dataFile)),
      QStringLiteral("Einstellungen und Sounds: %1").arg(native(paths.settingsFile)),
      QStringLiteral("Vorschau: %1").arg(native(paths.previewFile)),
      QStringLiteral("MIDI- und Audiodateien speichern: zuerst in %1").arg(native(paths.exportFolder)),
  };
}

void appendProgramFacts(QTextDocument& document, const ProgramPaths& paths) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat plain = cursor.charFormat();
  plain.setFontWeight(QFont::Normal);
  plain.setAnchor(false);
  QTextCharFormat bold = plain;
  bold.setFontWeight(QFont::Bold);

  if (!cursor.block().text().isEmpty()) cursor.insertBlock();
  cursor.insertText(QStringLiteral("Version und Ordner"), bold);
  for (const QString& line : programFacts(paths)) {
    cursor.insertBlock();
    cursor.insertText(line, plain);
  }
}

}  // namespace korvalin
