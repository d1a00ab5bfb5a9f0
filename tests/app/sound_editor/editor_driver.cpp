#include "editor_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>

namespace korvalin::test {
namespace {

const char* artName(SoundtestArt art) {
  switch (art) {
    case SoundtestArt::Melodie: return "Melodie";
    case SoundtestArt::Begleitung: return "Begleitung";
    case SoundtestArt::Alles: return "Alles";
  }
  return "?";
}

}  // namespace

SoundTestActions SoundTestRecorder::actions() {
  SoundTestActions actions;
  actions.play = [this](SoundtestArt art, int melody, int accompaniment, int volume) {
    calls.push_back(std::string("play ") + artName(art) + " " + std::to_string(melody) + " " +
                    std::to_string(accompaniment) + " " + std::to_string(volume));
    return playSucceeds;
  };
  actions.stop = [this] { calls.push_back("stop"); };
  return actions;
}

std::vector<std::string> SoundTestRecorder::plays() const {
  std::vector<std::string> result;
  for (const std::string& call : calls)
    if (call != "stop") result.push_back(call);
  return result;
}

QWidget* findControl(QWidget& dialog, const char* name, int index) {
  for (QWidget* candidate : dialog.findChildren<QWidget*>(QString::fromLatin1(name))) {
    const QVariant own = candidate->property("index");
    if (index < 0 ? !own.isValid() : own.isValid() && own.toInt() == index) return candidate;
  }
  ADD_FAILURE() << "no control " << name << " (" << index << ")";
  return nullptr;
}

QListWidget* groupList(QWidget& dialog, int side) { return control<QListWidget>(dialog, "ListGruppe", side); }
QListWidget* instrumentList(QWidget& dialog, int side) { return control<QListWidget>(dialog, "ListInstrument", side); }

void runEditor(GesangbuchSoundBearbeiten& editor, const QString& art, const Sound& sound,
               const std::function<void(GesangbuchSoundBearbeiten&)>& user) {
  QTimer::singleShot(0, &editor, [&editor, &user] {
    auto* shown = qobject_cast<GesangbuchSoundBearbeiten*>(QApplication::activeModalWidget());
    if (shown != &editor) {
      ADD_FAILURE() << "the sound editor is not the active modal dialog";
      editor.reject();
      return;
    }
    user(editor);
    if (editor.isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      editor.reject();
    }
  });
  editor.SoundEinrichten(art, sound);
}

void clickRow(QListWidget* list, int row) {
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(row >= 0 && row < list->count()) << row;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void click(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

QStringList entries(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

QString selectedText(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.size() == 1 ? selected.front()->text() : QString();
}

void answerNextMessageBox(SeenMessage& seen) {
  QTimer::singleShot(0, qApp, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttonCount = static_cast<int>(box->buttons().size());
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) QTest::mouseClick(ok, Qt::LeftButton);
    else box->reject();
  });
}

}  // namespace korvalin::test
