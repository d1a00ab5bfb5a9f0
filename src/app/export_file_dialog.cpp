#include "app/export_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>


namespace korvalin {

namespace {

QString filterText(AudioFormat type) { return QString::fromUtf8(formatFilterText(type)); }

QString suffixOf(AudioFormat type) { return QString::fromUtf8(formatExtension(type).substr(1)); }

}  // namespace

ExportFileDialog::ExportFileDialog(QWidget* parent, const QString& folder, const QString& proposedName,
                                   AudioFormat proposedType)
    : QFileDialog(parent, QStringLiteral("Gesangbuchlied als MIDI-Datei speichern unter"), folder) {
  setObjectName(QStringLiteral("CDlg2"));
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const AudioFormat type : allAudioFormats()) filters << filterText(type);
  setNameFilters(filters);
  selectNameFilter(filterText(proposedType));
  setDefaultSuffix(suffixOf(proposedType));
  // Qt's dialog itself swaps the extension of the name shown for the new type's.
  connect(this, &QFileDialog::filterSelected, this, [this] { setDefaultSuffix(suffixOf(chosenType())); });
  selectFile(proposedName);
}

AudioFormat ExportFileDialog::chosenType() const {
  const QString chosen = selectedNameFilter();
  for (const AudioFormat type : allAudioFormats())
    if (filterText(type) == chosen) return type;
  return AudioFormat::Mid;
}

void ExportFileDialog::accept() {
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return QFileDialog::accept();
  const QFileInfo file(chosen.first());
  if (file.isDir()) return QFileDialog::accept();  // opens the folder
  if (!QFileInfo(file.path()).isDir()) {
    QMessageBox::information(this, QStringLiteral("Hinweis"),
                             QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.\n"
                                            "Wählen Sie einen vorhandenen Ordner.")
                                 .arg(QDir::toNativeSeparators(file.path())));
    return;
  }
  const QString name = QString::fromStdString(withTypeExtension(file.fileName().toStdString(), chosenType()));
  if (name != file.fileName()) {
    // selectFile() leaves a name box that has the focus as it is.
    const QString path = QDir(file.path()).filePath(name);
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameBox->setText(path);
    else selectFile(path);
  }
  QFileDialog::accept();
}

}  // namespace korvalin
