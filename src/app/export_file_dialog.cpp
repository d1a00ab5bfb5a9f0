#include "app/export_file_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <unistd.h>

#include "app/message_box.h"
#include "session/file_names.h"

namespace korvalin {

namespace {

QString filterText(AudioFormat type) { return QString::fromUtf8(formatFilterText(type)); }

QString suffixOf(AudioFormat type) { return QString::fromUtf8(formatExtension(type).substr(1)); }

// The longest name the folder's file system takes, in bytes.
std::size_t longestNameIn(const QString& folder) {
  const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : kLongestFileName;
}

}  // namespace

ExportFileDialog::ExportFileDialog(QWidget* parent, const QString& folder, const QString& proposedName,
                                   AudioFormat proposedType)
    : QFileDialog(parent, QStringLiteral("Gesangbuchlied als MIDI- oder Audiodatei speichern unter"), folder) {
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
  // Qt greys the button without a word when the name is too long; the button
  // stays, and accept() says what is wrong.
  if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    connect(nameBox, &QLineEdit::textChanged, this, [this](const QString& text) {
      auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
      if (save && !text.trimmed().isEmpty()) save->setEnabled(true);
    });
  }
}

AudioFormat ExportFileDialog::chosenType() const {
  const QString chosen = selectedNameFilter();
  for (const AudioFormat type : allAudioFormats())
    if (filterText(type) == chosen) return type;
  return AudioFormat::Mid;
}

void ExportFileDialog::accept() {
  // The name as typed: selectedFiles() reads double quotes as a list of names.
  if (const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    const QString typed = QFileInfo(nameBox->text()).fileName();
    if (!typed.isEmpty()) {
      const std::string name = withTypeExtension(typed.toStdString(), chosenType());
      if (const auto problem = typedFileNameProblem(name, longestNameIn(directory().absolutePath()))) {
        showMessage(this, *problem);
        return;
      }
    }
  }
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return QFileDialog::accept();
  const QFileInfo file(chosen.first());
  if (file.isDir()) return QFileDialog::accept();  // opens the folder
  if (!QFileInfo(file.path()).isDir()) {
    showMessage(this, missingFolderMessage(file.path().toStdString()));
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
