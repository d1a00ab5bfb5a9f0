#include "demo_texts.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "songdata/cp1252.h"

namespace korvalin::demo {
namespace {

// A paragraph: plain text, or a bold heading.
struct Paragraph {
  std::string_view text;
  bool bold = false;
};

// The text in Windows-1252 with RTF escapes: \'xx above 7F, and \ { } quoted.
std::string rtfEscaped(std::string_view utf8) {
  std::string out;
  for (char c : utf8ToCp1252(utf8)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", byte);
      out += hex;
    } else {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      out += c;
    }
  }
  return out;
}

ByteString rtfDocument(std::initializer_list<Paragraph> paragraphs) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs20\n";
  for (const Paragraph& p : paragraphs) {
    if (p.bold) rtf += "\\b ";
    rtf += rtfEscaped(p.text);
    if (p.bold) rtf += "\\b0 ";
    rtf += "\\par\n";
  }
  rtf += "}\n";
  return rtf;
}

}  // namespace

ByteString demoHelpText() {
  return rtfDocument({
      {"Hilfe zu Korvalin", true},
      {""},
      {"So wird aus einem Gesangbuchlied eine MIDI-Datei für Ihr Handy:"},
      {""},
      {"1. Wählen Sie auf der ersten Seite das Gesangbuch: EG (Evangelisches Gesangbuch) "
       "oder KG (Katholisches Gesangbuch »Gotteslob«)."},
      {"2. Wählen Sie auf der Seite »Lieder zum Gesangbuch« ein Lied. Die Liste lässt sich "
       "nach Nummer oder alphabetisch sortieren."},
      {"3. Markieren Sie einen Sound: ein Instrument für die Melodie, ein Instrument und "
       "eine Lautstärke für die Begleitung."},
      {"4. Mit »Transponieren« spielen Sie das Lied tiefer oder höher, mit »Speed« "
       "langsamer oder schneller."},
      {"5. Mit den Lautsprecher-Schaltflächen hören Sie das Lied. Mit der Diskette speichern "
       "Sie es als MIDI-Datei, mit Melodie und Begleitung (polyphon) oder nur mit der "
       "Melodie (monophon)."},
      {""},
      {"Die gespeicherte Datei übertragen Sie anschließend auf Ihr Handy."},
      {""},
      {"Hinweis: Diese Datendatei ist eine vorläufige Vorführdatei mit wenigen Liedern."},
  });
}

ByteString demoInfoText() {
  return rtfDocument({
      {"Korvalin \u2013 Informationen", true},
      {"[x]"},
      {"Über Korvalin", true},
      {""},
      {"Korvalin macht aus Liedern des Evangelischen Gesangbuchs und des Gotteslobs "
       "MIDI-Dateien, die Sie als Klingelton oder Handymelodie verwenden können."},
      {""},
      {"Im Internet: www.Daskaro.example"},
      {"[x]"},
      {"Vorführdaten", true},
      {""},
      {"Diese Datendatei ist eine vorläufige Vorführdatei, bis die vollständigen Lieddaten "
       "vorliegen. Sie enthält sieben bekannte Choräle mit gemeinfreien Melodien. "
       "Die Melodien wurden von Hand eingegeben und mit einer einfachen "
       "Akkordbegleitung versehen; sie geben nicht den Notensatz der Gesangbücher wieder."},
      {"[x]"},
      {"Kontakt", true},
      {""},
      {"Fragen und Anregungen senden Sie bitte an korvalin@daskaro.example."},
  });
}

}  // namespace korvalin::demo
