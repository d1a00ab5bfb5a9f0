#pragma once

#include <QFileDialog>

#include "filetypes/audio_format.h"

namespace korvalin {

// The save-as dialog of a song file ("CDlg2"): Qt's file dialog listing the
// file types, with the program's rules for the name the user accepts. A folder
// that does not exist is refused with a message and the dialog stays open; a
// name that does not end in the extension of one of the types gets that of the
// chosen type (a dot elsewhere in the name counts as part of it), before the
// dialog asks whether to replace an existing file.
class ExportFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  ExportFileDialog(QWidget* parent, const QString& folder, const QString& proposedName,
                   AudioFormat proposedType = AudioFormat::Mid);

  // The entry chosen in the type list.
  AudioFormat chosenType() const;

  void accept() override;
};

}  // namespace korvalin
