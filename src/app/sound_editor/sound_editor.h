#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "midi/midi_builder.h"
#include "session/messages.h"
#include "sounds/sound.h"

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTextEdit;

namespace korvalin {

// What the test buttons do: build the sound-test image with these programs and volume,
// write the preview file and play it. Returns what to tell when it could not be played.
struct SoundTestActions {
  std::function<std::optional<Message>(SoundtestArt art, int melodyProgram, int accompanimentProgram, int volume)>
      play;
  std::function<void()> stop;
};

// The modal sound editor: a melody and an accompaniment instrument, each chosen by group and
// instrument, and the accompaniment volume. One instance serves one command. Side 0 is the
// melody, side 1 the accompaniment; controls that come in pairs carry the property "index".
class GesangbuchSoundBearbeiten : public QDialog {
  Q_OBJECT

 public:
  explicit GesangbuchSoundBearbeiten(SoundTestActions actions, QWidget* parent = nullptr);
  ~GesangbuchSoundBearbeiten() override;

  // "Neuer" or "Bearbeiten" with the sound to edit; shows the dialog modally and returns when it closed.
  void SoundEinrichten(const QString& art, const Sound& sound);
  bool Abbruch = true;
  Sound Rueckgabe;  // the composed sound when Abbruch is false

  // Selects the group and the instrument of a program number on one side; a program outside
  // every group selects the first group.
  void ZeigeInstrument(int spur, int instrId);

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildKeys();
  void layoutControls();
  void fillGroupLists();
  void groupSelected(int spur);
  void soundTest(int index);
  void okClicked();
  void stopPlayback();
  int selectedProgram(int spur) const;
  void centreOnScreen();
  QRect twips(int left, int top, int width, int height) const;

  SoundTestActions actions_;
  QString art_;
  Sound working_;
  int twipsPerPixel_ = 15;

  QTextEdit* Rtf1_ = nullptr;
  QFrame* Line1_ = nullptr;
  QFrame* Line2_ = nullptr;
  std::array<QGroupBox*, 2> frames_{};  // Frame1, Frame2
  std::array<QLabel*, 4> Bez_{};
  std::array<QListWidget*, 2> ListGruppe_{};
  std::array<QListWidget*, 2> ListInstrument_{};
  std::array<QPushButton*, 3> BefV_{};
  QLabel* BezVol_ = nullptr;
  QLabel* BezVolV_ = nullptr;
  QSlider* SliderVol_ = nullptr;
  QPushButton* BefStop_ = nullptr;
  QPushButton* BefOk_ = nullptr;
  QPushButton* BefAbbrechen_ = nullptr;
};

// The caption while an existing sound is edited:
// "Sound bearbeiten  [ 017 Hammond-Orgel  +  103 Fx 7 (Echos)  +  BL 127 ]".
QString soundEditCaption(const Sound& sound);

}  // namespace korvalin
