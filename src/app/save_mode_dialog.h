#pragma once

#include <QDialog>

class QRadioButton;
class QTextEdit;

namespace korvalin {

// Asks whether to save the melody alone or with its accompaniment.
class DlgSpeichern : public QDialog {
  Q_OBJECT

 public:
  explicit DlgSpeichern(QWidget* parent = nullptr);

  // Preselects the mode and shows the dialog modally; returns when it closed.
  void DialogAnzeigen(bool polyphon);

  bool Abbruch = true;
  bool Polyphon = true;

 private:
  QTextEdit* Rtf1_ = nullptr;
  QRadioButton* polyphonOption_ = nullptr;
  QRadioButton* monophonOption_ = nullptr;
};

}  // namespace korvalin
