#include "app/rtf/rtf_control_words.h"

#include <string_view>
#include <unordered_map>

namespace korvalin::rtf {
namespace {

using Table = std::unordered_map<std::string_view, ControlWord>;

Table makeTable() {
  Table table;
  const auto action = [&table](std::string_view word, ControlAction what) { table[word] = {.action = what}; };
  const auto character = [&table](std::string_view word, char16_t c) {
    table[word] = {.action = ControlAction::Character, .character = c};
  };

  for (const char* word : {"par", "sect", "page", "row"}) action(word, ControlAction::ParagraphBreak);
  action("pard", ControlAction::ResetParagraph);
  action("plain", ControlAction::ResetCharacter);

  character("tab", u'\t');
  character("cell", u'\t');
  character("line", u'\u2028');
  character("bullet", u'\u2022');
  character("endash", u'\u2013');
  character("emdash", u'\u2014');
  character("lquote", u'\u2018');
  character("rquote", u'\u2019');
  character("ldblquote", u'\u201C');
  character("rdblquote", u'\u201D');
  character("enspace", u'\u2002');
  character("emspace", u'\u2003');
  character("qmspace", u'\u2005');

  action("b", ControlAction::Bold);
  action("i", ControlAction::Italic);
  for (const char* word : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhair", "ulhwave", "ulldash",
                           "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                           "ulwave"}) {
    action(word, ControlAction::Underline);
  }
  action("ulnone", ControlAction::UnderlineNone);
  action("v", ControlAction::Hidden);
  action("fs", ControlAction::FontSize);
  action("f", ControlAction::Font);
  action("deff", ControlAction::DefaultFont);
  action("deftab", ControlAction::DefaultTab);

  const auto family = [&table](std::string_view word, QFont::StyleHint hint) {
    table[word] = {.action = ControlAction::FontFamily, .family = hint};
  };
  family("fnil", QFont::AnyStyle);
  family("froman", QFont::Serif);
  family("fswiss", QFont::SansSerif);
  family("fmodern", QFont::TypeWriter);
  family("fscript", QFont::Cursive);
  family("fdecor", QFont::Decorative);
  family("ftech", QFont::AnyStyle);
  family("fbidi", QFont::AnyStyle);

  action("red", ControlAction::Red);
  action("green", ControlAction::Green);
  action("blue", ControlAction::Blue);
  action("cf", ControlAction::Foreground);
  action("highlight", ControlAction::Background);
  action("cb", ControlAction::Background);

  action("li", ControlAction::LeftIndent);
  action("ri", ControlAction::RightIndent);
  action("fi", ControlAction::FirstLineIndent);
  action("sb", ControlAction::SpaceBefore);
  action("sa", ControlAction::SpaceAfter);
  const auto align = [&table](std::string_view word, Qt::Alignment alignment) {
    table[word] = {.action = ControlAction::Align, .alignment = alignment};
  };
  align("ql", Qt::AlignLeft);
  align("qc", Qt::AlignHCenter);
  align("qr", Qt::AlignRight);
  align("qj", Qt::AlignJustify);

  action("u", ControlAction::UnicodeCharacter);
  action("uc", ControlAction::UnicodeSkip);
  action("bin", ControlAction::Binary);

  action("fonttbl", ControlAction::FontTable);
  action("colortbl", ControlAction::ColorTable);
  // Destinations whose content is not text of the document. Destinations marked
  // with \* are skipped without being listed here.
  for (const char* word :
       {"stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "ftnsep", "ftnsepc", "ftncn",
        "aftnsep", "aftnsepc", "aftncn", "fldinst", "xe", "tc", "txe", "bkmkstart", "bkmkend", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "filetbl", "pgdsctbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "generator", "nonshppict", "shp", "template", "userprops", "private",
        "pn", "pntxta", "pntxtb", "falt", "panose"}) {
    action(word, ControlAction::SkippedDestination);
  }
  return table;
}

}  // namespace

ControlWord lookUpControlWord(QByteArrayView word) {
  static const Table table = makeTable();
  const auto found = table.find(std::string_view(word.data(), static_cast<std::size_t>(word.size())));
  return found == table.end() ? ControlWord{} : found->second;
}

}  // namespace korvalin::rtf
