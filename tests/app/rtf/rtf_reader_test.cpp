// Each feature of the reader: an RTF body -> the document's text and one format
// property at one character.
#include <QTextOption>

#include <gtest/gtest.h>

#include "app/rtf/rtf_reader.h"
#include "rtf_test_support.h"

namespace korvalin::rtf::test {
namespace {

constexpr const char* kHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}})"
    R"({\colortbl;\red0\green0\blue128;\red255\green0\blue0;})";

enum class Property { None, Bold, Italic, Underline, Points, Family, Foreground, Background,
                      Left, Right, FirstLine, Above, Below, Alignment, TabDistance };

struct ReaderCase {
  const char* name;
  const char* body;  // between the header and the closing brace
  std::u16string_view text;
  Property property = Property::None;
  int position = 0;
  QVariant expected = {};  // an invalid value: the property is not set
};

QVariant observed(const QTextDocument& document, int position, Property property) {
  const Look look = lookAt(document, position);
  const auto color = [](const QColor& c) { return c.isValid() ? QVariant(c) : QVariant(); };
  switch (property) {
    case Property::None: return {};
    case Property::Bold: return look.bold;
    case Property::Italic: return look.italic;
    case Property::Underline: return look.underline;
    case Property::Points: return look.points;
    case Property::Family: return look.family;
    case Property::Foreground: return color(look.foreground);
    case Property::Background: return color(look.background);
    case Property::Left: return look.left;
    case Property::Right: return look.right;
    case Property::FirstLine: return look.firstLine;
    case Property::Above: return look.above;
    case Property::Below: return look.below;
    case Property::Alignment: return look.alignment;
    case Property::TabDistance: return document.defaultTextOption().tabStopDistance();
  }
  return {};
}

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

const ReaderCase kCases[] = {
    {"paragraphs", R"(a\par b)", u"a\nb"},
    {"closing par leaves an empty last paragraph", R"(a\par)", u"a\n"},
    {"line", R"(a\line b)", u"a\u2028b"},
    {"tab", R"(a\tab b)", u"a\tb"},
    {"tab byte", "a\tb", u"a\tb"},
    {"source line breaks ignored", "a\r\nb\nc", u"abc"},
    {"backslash line break is a paragraph", "a\\\nb", u"a\nb"},

    {"bold", R"(a\b b)", u"ab", Property::Bold, 1, true},
    {"bold 0", R"(\b a\b0 b)", u"ab", Property::Bold, 1, false},
    {"group end restores", R"({\b a}b)", u"ab", Property::Bold, 1, false},
    {"italic", R"(\i a)", u"a", Property::Italic, 0, true},
    {"italic 0", R"(\i a\i0 b)", u"ab", Property::Italic, 1, false},
    {"underline", R"(\ul a)", u"a", Property::Underline, 0, true},
    {"double underline", R"(\uldb a)", u"a", Property::Underline, 0, true},
    {"ulnone", R"(\ul a\ulnone b)", u"ab", Property::Underline, 1, false},
    {"ul0", R"(\ul a\ul0 b)", u"ab", Property::Underline, 1, false},
    {"half points", R"(\fs21 a)", u"a", Property::Points, 0, 10.5},
    {"12 points by default", "a", u"a", Property::Points, 0, 12.0},
    {"plain ends bold", R"(\b\fs40 a\plain b)", u"ab", Property::Bold, 1, false},
    {"plain resets the size", R"(\b\fs40 a\plain b)", u"ab", Property::Points, 1, 12.0},

    {"deff font", "a", u"a", Property::Family, 0, QStringLiteral("Arial")},
    {"f selects a font", R"(\f1 a)", u"a", Property::Family, 0, QStringLiteral("Courier New")},
    {"font table without entry groups", R"({\fonttbl\f5\froman Times New Roman;\f6 Symbol;}\f5 a)", u"a",
     Property::Family, 0, QStringLiteral("Times New Roman")},
    {"plain returns to deff", R"(\f1 a\plain b)", u"ab", Property::Family, 1, QStringLiteral("Arial")},

    {"cf", R"(\cf1 a)", u"a", Property::Foreground, 0, kNavy},
    {"cf0 is automatic", R"(\cf1 a\cf0 b)", u"ab", Property::Foreground, 1, {}},
    {"cf beyond the table", R"(\cf9 a)", u"a", Property::Foreground, 0, {}},
    {"highlight", R"(\highlight2 a)", u"a", Property::Background, 0, kRed},
    {"cb", R"(\cb2 a)", u"a", Property::Background, 0, kRed},

    {"li in pixels", R"(\li300 a)", u"a", Property::Left, 0, 20.0},
    {"ri", R"(\ri150 a)", u"a", Property::Right, 0, 10.0},
    {"negative fi", R"(\fi-150 a)", u"a", Property::FirstLine, 0, -10.0},
    {"sb", R"(\sb90 a)", u"a", Property::Above, 0, 6.0},
    {"sa", R"(\sa45 a)", u"a", Property::Below, 0, 3.0},
    {"indent set before par counts", R"(a\li300\par\pard b)", u"a\nb", Property::Left, 0, 20.0},
    {"pard resets", R"(\li300 a\par\pard b)", u"a\nb", Property::Left, 2, 0.0},
    {"qc", R"(\qc a)", u"a", Property::Alignment, 0, int(Qt::AlignHCenter)},
    {"qr", R"(\qr a)", u"a", Property::Alignment, 0, int(Qt::AlignRight)},
    {"qj", R"(\qj a)", u"a", Property::Alignment, 0, int(Qt::AlignJustify)},
    {"ql", R"(\qc\ql a)", u"a", Property::Alignment, 0, int(Qt::AlignLeft)},
    {"deftab", R"(\deftab1440 a)", u"a", Property::TabDistance, 0, 96.0},
    {"half-inch tabs by default", "a", u"a", Property::TabDistance, 0, 48.0},

    {"hex as Windows-1252", R"(\'84\'93\'80\'95\'e4\'f6\'fc\'df\'C4)", u"„“€•äöüßÄ"},
    {"unassigned Windows-1252 codes", R"(\'81\'8d\'8f\'90\'9d)", u"\u0081\u008d\u008f\u0090\u009d"},
    {"8-bit bytes as Windows-1252", "\x84x\x93", u"„x“"},
    {"u", R"(\u322?x)", u"łx"},
    {"negative u as unsigned 16 bit", R"(\u-4064?)", u"\uF020"},
    {"surrogate pair", R"(\u-10179?\u-8704?)", u"\U0001F600"},
    {"lone surrogate and object character replaced", R"(\u-10179?x\u-4?)", u"\uFFFDx\uFFFD"},
    {"uc2 skips two", R"(\uc2\u322\'6c\'6cx)", u"łx"},
    {"uc0 skips nothing", R"(\uc0\u322 x)", u"łx"},
    {"skipping ends at a group", R"(\uc3\u322{x})", u"łx"},
    {"uc belongs to its group", R"({\uc3 a}\u322?b)", u"ałb"},
    {"character words", R"(\bullet\endash\emdash\lquote\rquote\ldblquote\rdblquote)", u"•–—‘’“”"},
    {"control symbols", R"(\~\-\_\{\}\\)", u"\u00A0\u00AD\u2011{}\\"},

    {"destinations skipped",
     R"({\*\generator W;}{\stylesheet{\s0 N;}}{\info{\title T}}{\pict\wmetafile8 0102}{\header H}{\footer F})"
     R"(a{\*\unknown{x}y}b)",
     u"ab"},
    {"field result shown", R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}})", u"link"},
    {"bin skips raw bytes", "a{\\*\\blob\\bin3 }}}}b", u"ab"},
    {"hidden text", R"(a{\v h}b)", u"ab"},
    {"unknown words ignored", R"(\foo12 a\bar-3 b)", u"ab"},
    {"text after the end ignored", "a}b", u"a"},
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class RtfCase : public testing::TestWithParam<ReaderCase> {};

TEST_P(RtfCase, Read) {
  const ReaderCase& c = GetParam();
  const auto document = read(QByteArray(kHeader) + c.body + '}');
  EXPECT_EQ(rawText(*document), QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size())));
  if (c.property != Property::None) {
    EXPECT_EQ(observed(*document, c.position, c.property), c.expected)
        << "observed " << observed(*document, c.position, c.property).toString().toStdString();
  }
}

// The case's number and the start of its description: short enough for an
// 80-column ctest report, unique by the number.
std::string caseName(const testing::TestParamInfo<ReaderCase>& info) {
  std::string name = std::to_string(info.index) + "_" + std::string(info.param.name).substr(0, 20);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(, RtfCase, testing::ValuesIn(kCases), caseName);

TEST(RtfReader, ReplacesContent) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("old text\nold paragraph"));
  readRtfInto(R"({\rtf1 new})", document);
  EXPECT_EQ(rawText(document), QStringLiteral("new"));
}

}  // namespace
}  // namespace korvalin::rtf::test
