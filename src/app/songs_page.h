#pragma once

#include <QElapsedTimer>
#include <QString>
#include <array>
#include <vector>

#include "app/page_frame.h"
#include "session/session.h"

class QAction;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabBar;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace korvalin {

// Page 2: the song lists with their sort tabs, the song settings, the sound
// list with its commands, and the preview and save buttons. Every control
// shows the session's state, and every way the user changes one goes to the
// session.
class SongsPage : public PageFrame {
 public:
  SongsPage(Session& session, int twipsPerPixel, QWidget* parent);

  void fillLists();
  void fillHeading();
  void setSoundColumnWidths();
  void refresh(unsigned changes);
  // Places the sort tabs and the song lists for the page's height in pixels.
  void layoutLists(int pageHeight);
  QTextEdit* heading() const { return Rtf1_; }
  // Strg+F: the focus into the search field, its text selected.
  void focusSearch();
  // The button or tool button of an action of songsPageActions().
  QWidget* actionControl(const char* objectName, int index = -1) const;

  // The commands of the action table.
  void startMelody();
  void startMelodyAndAccompaniment();
  void stopPreview();
  void befSpeichernClicked();
  void resetSong();
  void newSound();
  void editSound();
  void deleteSound();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildSongLists();
  void buildSongSettings();
  void buildSoundList();
  void buildActions();
  void buildNotices();
  void showActionsEnabled();
  void buildKeys();
  void buildSearch();
  bool searchKey(QEvent* event);
  void showSearch();
  QString listTipExtra(QListWidget* list, int row) const;
  bool keyIntoList(QListWidget* list, const QKeyEvent& key);

  QListWidget* listOf(SongListId id) const;
  SongListId idOf(const QListWidget* list) const;
  void showVisibleList();
  void showSelection();
  void showSong();
  void showSounds();
  void showCurrentSound();

  // The user's actions.
  void listSelectionChanged(QListWidget* list);
  void listClicked(QListWidget* list, int row);
  void chooseSong(SongListId id, int row);
  bool typedIntoList(QListWidget* list, const QKeyEvent& key);
  void showTypedStep(const TypedStep& step);
  void soundSelectionChanged();
  void befStartClicked(int index);
  bool askSaveTarget(QString& chosen, AudioFormat& listType);
  void soundCommand(SoundCommand command);
  void tell(const std::optional<Message>& message);
  // The short line beside the buttons ("Gespeichert: ...", "Keine Tonausgabe
  // gefunden", "Kein Lied 999"); it goes after a few seconds.
  void showNotice(const QString& text);
  // The preview buttons show what plays; asked again while a preview runs.
  void showPreviewFeedback();

  Session& session_;
  bool showing_ = false;           // the page itself is changing controls
  bool openedByThisPress_ = false; // the press selected and opened an entry
  bool soundChosenByThisPress_ = false;
  std::vector<Sound> shownSounds_;
  QElapsedTimer typingClock_;

  QLineEdit* Suche_ = nullptr;
  QPushButton* anderesGesangbuch_ = nullptr;  // "Im Gotteslob: GL 416 ..."
  QFrame* Bez3D2_ = nullptr;
  QTabBar* TabStrip2_ = nullptr;
  std::array<QListWidget*, 4> lists_{};  // EG by number, EG A-Z, KG by number, KG A-Z
  QTextEdit* Rtf1_ = nullptr;
  QLabel* BezDatei_ = nullptr;
  QSlider* SliderTransponieren_ = nullptr;
  QSlider* SliderSpeed_ = nullptr;
  QSlider* SliderAtempause_ = nullptr;
  QLabel* BezTransponierenV_ = nullptr;
  QLabel* BezSpeedV_ = nullptr;
  QLabel* BezAtempauseV_ = nullptr;
  QToolBar* Toolbar1_ = nullptr;
  QToolBar* Toolbar2_ = nullptr;
  QTreeWidget* ListView2_ = nullptr;
  struct ActionControl {
    QWidget* control;
    QAction* action;  // of a tool button, else nullptr
  };
  std::vector<ActionControl> actionControls_;  // a row each of songsPageActions()
  QLabel* BezMeldung_ = nullptr;
  QTimer* noticeTimer_ = nullptr;
  QTimer* previewTimer_ = nullptr;
  QTimer* typingTimer_ = nullptr;  // a number typed into a song list counts after the pause
};

}  // namespace korvalin
