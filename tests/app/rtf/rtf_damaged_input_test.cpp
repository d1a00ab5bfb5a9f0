// Damaged and hostile RTF: the reader must neither crash nor hang. The check is
// the sanitizers' and the test's time limit: a read or layout out of bounds, an
// overflow or an endless loop fails the run.
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <random>

#include "app/rtf/rtf_reader.h"
#include "rtf_test_support.h"

namespace korvalin::rtf::test {
namespace {

void readAndLayOut(QByteArrayView rtf) {
  QTextDocument document;
  readRtfInto(rtf, document);
  document.setTextWidth(300);
  static_cast<void>(document.documentLayout()->documentSize());
}

void readEveryCut(const QByteArray& rtf, qsizetype step) {
  for (qsizetype length = 0; length <= rtf.size(); length += step) readAndLayOut(rtf.first(length));
}

const QByteArray kSample =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1{\*\panose 02}Courier;}})"
    R"({\colortbl;\red0\green0\blue128;}{\stylesheet{\s0 Normal;}}{\*\generator X;})"
    "\n\\pard\\li300\\ri150\\fi-150\\sb60\\sa60\\qj\\f0\\fs20\\cf1\\b Gr\\'fc\\'dfe\\b0  \\'84x\\'93 \\i kursiv\\i0 "
    R"(\ul u\ulnone\tab\line\uc1\u322?\u-10179?\u-8704?\uc2\u8594\'3f\'3f{\field{\*\fldinst X}{\fldrslt Y}})"
    R"(\bullet\endash\~\-\_\{\}\\{\pict\wmetafile8 0a0b}{\*\blob\bin2 }}\highlight1 h\par\pard\qc z\par})";

TEST(RtfDamaged, SampleCutAtEveryByte) { readEveryCut(kSample, 1); }

TEST(RtfDamaged, HelpTextCut) {
  const QByteArray help = dataFile("hilfe.rtf");
  ASSERT_FALSE(help.isEmpty());
  readEveryCut(help, 53);
}

// Random mixtures of RTF pieces, and plain random bytes.
TEST(RtfDamaged, RandomInput) {
  const char* const pieces[] = {"{", "}", "\\", "\\'", "\\u", "\\uc", "\\bin", "\\par", "\\pard", "\\plain",
                                "\\fs", "\\f", "\\cf", "\\highlight", "\\li", "\\fi", "\\fonttbl", "\\colortbl",
                                "\\red", "\\*", "\\b", "\\ul", "\\v", "-", "0", "7", "99999999999", "a", " ", ";",
                                "\xfc", "\x84", "\r\n", "\\line", "\\tab", "?", "e4"};
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    QByteArray input;
    const int size = std::uniform_int_distribution<int>(0, 2000)(random);
    const bool bytes = round % 4 == 0;
    while (input.size() < size) {
      if (bytes) {
        input += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
      } else {
        input += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
      }
    }
    SCOPED_TRACE(input.toBase64().toStdString());
    readAndLayOut(input);
  }
}

TEST(RtfDamaged, ExtremeNumbers) {
  const char* const inputs[] = {
      R"({\rtf1\fs2147483647 x})",    R"({\rtf1\fs-5 x})",           R"({\rtf1\li2147483647 x})",
      R"({\rtf1\li-2147483648 x})",   R"({\rtf1\fi-99999999999 x})", R"({\rtf1\ri99999999999 x})",
      R"({\rtf1\sb99999999999 x\sa99999999999 y})",  R"({\rtf1\deftab1 a\tab b})",
      R"({\rtf1\deftab99999999999 a\tab b})",        R"({\rtf1\u99999999999 x\u-99999999999 y})",
      R"({\rtf1\u-10179 x\u-8704 y\u56832 z})",      R"({\rtf1{\colortbl;\red999999\green-5\blue7;}\cf1 x})",
      R"({\rtf1\cf-1\highlight2147483647 x})",       R"({\rtf1\f-7 x})",
  };
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    readAndLayOut(input);
  }
}

struct LargeInput {
  const char* name;
  QByteArray rtf;
};

// Each input is a megabyte or so; a reader that is not linear would take hours.
TEST(RtfDamaged, HostileInputLinearTime) {
  const auto repeat = [](const char* piece, int times) { return QByteArray(piece).repeated(times); };
  const LargeInput inputs[] = {
      {"deep nesting", repeat("{", 1'000'000) + "x" + repeat("}", 1'000'000)},
      {"stray closing braces", repeat("}", 1'000'000)},
      {"long control word", "{\\rtf1\\" + QByteArray(1'000'000, 'a') + " x}"},
      {"long number", "{\\rtf1\\fs" + QByteArray(1'000'000, '9') + " x}"},
      {"huge bin", "{\\rtf1\\bin99999999999999999999 x}"},
      {"huge uc", "{\\rtf1\\uc2147483647\\u322 " + QByteArray(1'000'000, 'x') + "}"},
      {"broken hex escapes", "{\\rtf1" + repeat("\\'", 500'000) + "}"},
      {"unknown destinations", "{\\rtf1" + repeat("{\\*", 300'000) + "}"},
      {"many paragraphs", "{\\rtf1" + repeat("a\\par ", 50'000) + "}"},
      {"many runs", "{\\rtf1" + repeat("{\\b x}{\\i y}", 50'000) + "}"},
      {"many fonts", "{\\rtf1{\\fonttbl" + repeat("\\f1 a;", 200'000) + "}x}"},
      {"many colours", "{\\rtf1{\\colortbl" + repeat(";", 500'000) + "}\\cf400000 x}"},
  };
  for (const LargeInput& input : inputs) {
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    readRtfInto(input.rtf, document);
    EXPECT_LT(timer.elapsed(), 10'000) << input.name;
  }
}

}  // namespace
}  // namespace korvalin::rtf::test
