// Texts, tooltips, window settings and the layout rules of the dialog.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>

#include "sound_editor_driver.h"

namespace korvalin::test {
namespace {

// Runs `check` on a shown "Neuer" dialog and cancels it afterwards.
void withShownEditor(const std::function<void(GesangbuchSoundBearbeiten&)>& check) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [&check](GesangbuchSoundBearbeiten& dialog) {
    check(dialog);
    click(control<QPushButton>(dialog, "BefAbbrechen"));
  });
}

int twipsPerPixel() { return std::max(1, static_cast<int>(1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX())); }

TEST(EditorLook, TextsAndTooltips) {
  const struct {
    const char* name;
    int index;
    const char* text;  // nullptr: a picture button without text, or a value
    const char* tip;
  } controls[] = {
      {"Bez", 0, "Gruppe:", "Instrumenten-Gruppen"},
      {"Bez", 2, "Gruppe:", "Instrumenten-Gruppen"},
      {"Bez", 1, "Instrumente:", "Instrumente der markierten Gruppe"},
      {"Bez", 3, "Instrumente:", "Instrumente der markierten Gruppe"},
      {"BezVol", -1, "Begleit-&Lautstärke:", "Lautstärke der Begleitung"},
      {"BezVolV", -1, nullptr, "Eingestellter Wert"},
      {"BefV", 0, nullptr, "Melodie vorspielen (F5)"},
      {"BefV", 1, nullptr, "Begleitung vorspielen"},
      {"BefV", 2, nullptr, "Melodie und Begleitung vorspielen (Umschalt+F5)"},
      {"BefStop", -1, nullptr, "Vorspielen beenden"},
      {"BefOk", -1, "&OK", "Daten speichern und Fenster schließen"},
      {"BefAbbrechen", -1, "&Abbrechen", "Abbrechen und Fenster schließen"},
  };
  withShownEditor([&controls](GesangbuchSoundBearbeiten& dialog) {
    for (const auto& c : controls) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
      QWidget* widget = control<QWidget>(dialog, c.name, c.index);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.tip));
      if (auto* label = qobject_cast<QLabel*>(widget); label && c.text) {
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
      }
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        EXPECT_EQ(button->text(), c.text ? QString::fromUtf8(c.text) : QString());
        EXPECT_EQ(button->icon().isNull(), c.text != nullptr);
      }
    }
    auto* value = control<QLabel>(dialog, "BezVolV");
    EXPECT_TRUE(value->alignment() & Qt::AlignRight);
    EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  });
}

TEST(EditorLook, BoldFrames) {
  withShownEditor([](GesangbuchSoundBearbeiten& dialog) {
    const struct {
      const char* name;
      const char* caption;
    } frames[] = {{"Frame1", "&Melodie"}, {"Frame2", "&Begleitung"}};
    for (const auto& f : frames) {
      auto* frame = control<QGroupBox>(dialog, f.name);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->title(), QString::fromUtf8(f.caption));
      EXPECT_TRUE(frame->font().bold());
      for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(child->font().bold()) << child->objectName().toStdString();
    }
    EXPECT_EQ(groupList(dialog, 0)->parentWidget(), control<QGroupBox>(dialog, "Frame1"));
    EXPECT_EQ(control<QSlider>(dialog, "SliderVol")->parentWidget(), control<QGroupBox>(dialog, "Frame2"));
  });
}

TEST(EditorLook, InstructionBoldWord) {
  withShownEditor([](GesangbuchSoundBearbeiten& dialog) {
    auto* rtf = control<QTextEdit>(dialog, "Rtf1");
    ASSERT_NE(rtf, nullptr);
    EXPECT_EQ(rtf->toPlainText(),
              QStringLiteral("Wählen Sie das Instrument für die Melodie und die Begleitung aus. Klicken Sie zuerst "
                             "auf eine Gruppe und dann auf das gewünschte Instrument. Stellen Sie die "
                             "Begleitlautstärke ein und klicken Sie anschließend auf »OK«:"));
    QString boldText;
    for (QTextBlock block = rtf->document()->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() >= QFont::Bold) boldText += it.fragment().text();
    EXPECT_EQ(boldText, QStringLiteral("Wählen"));
    EXPECT_FALSE(rtf->textCursor().hasSelection());
    EXPECT_EQ(rtf->textCursor().position(), 0);
    EXPECT_TRUE(rtf->isReadOnly());
    // The whole text is seen without scrolling.
    EXPECT_LE(rtf->document()->size().height(), rtf->viewport()->height());
  });
}

TEST(EditorLook, FixedModalOkDefault) {
  withShownEditor([](GesangbuchSoundBearbeiten& dialog) {
    EXPECT_TRUE(dialog.isModal());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(control<QPushButton>(dialog, "BefOk")->isDefault());
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 2);
  });
}

TEST(EditorLook, HeightsFollowFont) {
  withShownEditor([](GesangbuchSoundBearbeiten& dialog) {
    const int t = twipsPerPixel();
    const int h = QFontMetrics(dialog.font()).height();
    auto* frame1 = control<QGroupBox>(dialog, "Frame1");
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      QListWidget* groups = groupList(dialog, side);
      QListWidget* instruments = instrumentList(dialog, side);
      EXPECT_EQ(groups->height(), 16 * h + 4);
      EXPECT_EQ(instruments->height(), 8 * h + 4);
      for (QListWidget* list : {groups, instruments}) {
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        EXPECT_LE(last.bottom(), list->viewport()->height() - 1);
      }
      const QRect play = control<QPushButton>(dialog, "BefV", side)->geometry();
      EXPECT_EQ(play.top(), instruments->geometry().bottom() + 1 + 240 / t);
      const QWidget* frame = groups->parentWidget();
      EXPECT_EQ(frame->height(), groups->y() + groups->height() + groups->x());
    }
    const QRect slider = control<QSlider>(dialog, "SliderVol")->geometry();
    const QRect label = control<QLabel>(dialog, "BezVol")->geometry();
    EXPECT_EQ(slider.bottom(), groupList(dialog, 1)->geometry().bottom());
    EXPECT_EQ(label.bottom() + 1 + 45 / t, slider.top());
    EXPECT_EQ(control<QLabel>(dialog, "BezVolV")->y(), label.y());

    for (const char* name : {"BefStop", "BefOk", "BefAbbrechen"})
      EXPECT_EQ(control<QWidget>(dialog, name)->y(), control<QWidget>(dialog, "BefV", 2)->y()) << name;
    const QRect row = control<QWidget>(dialog, "BefOk")->geometry();
    EXPECT_EQ(row.top(), frame1->geometry().bottom() + 1 + 16);
    EXPECT_EQ(dialog.height(), row.bottom() + 1 + 8);
    const QRect line1 = control<QWidget>(dialog, "Line1")->geometry();
    EXPECT_EQ(control<QWidget>(dialog, "Line2")->geometry(), line1.translated(0, 1));
  });
}

TEST(EditorLook, NothingCutOrOverlap) {
  withShownEditor([](GesangbuchSoundBearbeiten& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      const QFontMetrics metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width()) << label->text().toStdString();
      EXPECT_LE(metrics.height(), label->contentsRect().height()) << label->text().toStdString();
    }
    // Every group and every instrument fits its list, so no entry needs its tooltip here.
    const QFontMetrics metrics(dialog.font());
    const auto widest = [&metrics](const QListWidget* list) {
      int w = 0;
      for (const QString& text : entries(list)) w = std::max(w, metrics.horizontalAdvance(text));
      return w;
    };
    QListWidget* groups = groupList(dialog, 0);
    QListWidget* instruments = instrumentList(dialog, 0);
    EXPECT_LE(widest(groups), groups->width() - 6);
    for (int group = 0; group < groups->count(); ++group) {
      groups->setCurrentRow(group);
      EXPECT_LE(widest(instruments), instruments->width() - 6) << group;
    }
    EXPECT_EQ(groupList(dialog, 1)->width(), groups->width());
    EXPECT_EQ(instrumentList(dialog, 1)->width(), instruments->width());

    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      const QSize content = button->text().isEmpty()
                                ? button->iconSize()
                                : QSize(QFontMetrics(button->font()).horizontalAdvance(button->text()),
                                        QFontMetrics(button->font()).height());
      EXPECT_LE(content.width() + 8, button->width()) << button->objectName().toStdString();
      EXPECT_LE(content.height() + 2, button->height()) << button->objectName().toStdString();
    }
    for (QWidget* parent : {static_cast<QWidget*>(&dialog), control<QWidget>(dialog, "Frame1"),
                            control<QWidget>(dialog, "Frame2")}) {
      const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (QWidget* child : children) {
        if (!child->isVisible()) continue;
        EXPECT_TRUE(parent->rect().contains(child->geometry())) << child->objectName().toStdString();
        for (QWidget* other : children) {
          if (other == child || !other->isVisible()) continue;
          EXPECT_FALSE(child->geometry().intersects(other->geometry()))
              << child->objectName().toStdString() << " / " << other->objectName().toStdString();
        }
      }
    }
  });
}

}  // namespace
}  // namespace korvalin::test
