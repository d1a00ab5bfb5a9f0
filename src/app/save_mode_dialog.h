#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QTextEdit;

namespace korvalin {

// Asks whether to save the melody alone or with its accompaniment, and
// whether an audio file is to hold the whole song instead of a ring tone.
class DlgSpeichern : public QDialog {
  Q_OBJECT

 public:
  explicit DlgSpeichern(QWidget* parent = nullptr);

  // Preselects the choices and shows the dialog modally; returns when it closed.
  void DialogAnzeigen(bool polyphon, bool ganzesLied = false);

  bool Abbruch = true;
  bool Polyphon = true;
  bool GanzesLied = false;

 private:
  QTextEdit* Rtf1_ = nullptr;
  QRadioButton* polyphonOption_ = nullptr;
  QRadioButton* monophonOption_ = nullptr;
  QCheckBox* wholeSongBox_ = nullptr;
};

}  // namespace korvalin
