#include "songsource/abc_reader.h"

#include <cctype>
#include <charconv>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "songsource/abc_symbols.h"

namespace korvalin::abc {
namespace {

// A length as a fraction of a whole note.
struct Fraction {
  std::int64_t num = 0;
  std::int64_t den = 1;

  Fraction reduced() const {
    const std::int64_t g = std::gcd(num, den);
    return g ? Fraction{num / g, den / g} : *this;
  }
  Fraction operator*(Fraction o) const { return Fraction{num * o.num, den * o.den}.reduced(); }
};

// Sixteenths in a fraction of a whole note; nothing if it is not whole.
std::optional<std::int64_t> sixteenths(Fraction f) {
  const std::int64_t scaled = f.num * 16;
  if (f.den <= 0 || scaled % f.den != 0) return std::nullopt;
  return scaled / f.den;
}

std::optional<int> parseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Fraction> parseFraction(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto num = parseNumber(text.substr(0, slash));
  const auto den = parseNumber(text.substr(slash + 1));
  if (!num || !den || *num <= 0 || *den <= 0) return std::nullopt;
  return Fraction{*num, *den};
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// What the tokenizer hands to the repeat expansion.
struct Token {
  enum class Kind { Note, Bar, RepeatStart, RepeatEnd, RepeatEndStart, Ending, End };
  Kind kind = Kind::Note;
  TuneNote note;                    // Kind::Note
  bool hasChord = false;            // a chord symbol starts at this note
  std::optional<int> chord;         // its chord, empty for "N.C."
  SourcePosition chordWhere;
  int letter = -1;                  // Kind::Note: note letter 0 to 6 and octave as written
  int octave = 0;
  int ending = 0;                   // Kind::Ending
  bool closesEnding = false;        // a double bar or repeat sign ends an ending
  Fraction meter;                   // the metre in force; 0/1 for a free metre
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::variant<Tune, AbcError> run();

 private:
  // Lines and positions.
  bool nextLine(std::string_view& line);
  SourcePosition positionAt(std::size_t offsetInLine) const;
  void fail(std::size_t offsetInLine, std::string message);

  // Header and fields.
  bool readHeaderField(char field, std::string_view value, std::size_t valueOffset);
  bool readDirective(std::string_view line);
  bool applyBodyField(char field, std::string_view value, std::size_t valueOffset);
  bool setUnitLength(std::string_view value, std::size_t offset);
  bool setMeter(std::string_view value, std::size_t offset);
  bool setKey(std::string_view value, std::size_t offset);
  bool setTempo(std::string_view value, std::size_t offset);

  // Body.
  bool readBodyLine(std::string_view line);
  bool readBodyTokens(std::string_view line);
  bool readNote(std::string_view line, std::size_t& i);
  bool readLength(std::string_view line, std::size_t& i, Fraction& length);
  bool readBar(std::string_view line, std::size_t& i);
  bool readChordSymbol(std::string_view line, std::size_t& i);
  bool readDecoration(std::string_view line, std::size_t& i);
  bool readBracket(std::string_view line, std::size_t& i);
  void pushNote(TuneNote note, Fraction length, std::size_t offset);
  bool finishTuplet(std::size_t offset);
  void resetBarAccidentals() { barAccidentals_.clear(); }

  // Repeats and timing.
  void numberBars();
  bool expand();
  bool assignNumbers();

  std::string_view text_;
  std::size_t pos_ = 0;          // offset of the next line
  std::size_t lineStart_ = 0;    // offset of the current line
  int lineNumber_ = 0;
  std::optional<AbcError> error_;

  Tune tune_;
  bool sawX_ = false, sawTitle_ = false, sawKey_ = false, sawTempo_ = false;
  Fraction unit_{1, 8};
  bool unitSet_ = false;
  Fraction meter_{4, 4};
  bool freeMeter_ = false;
  std::vector<int> egNumbers_;
  std::vector<std::optional<int>> glNumbers_;
  std::vector<std::string> titles_;
  KeySignature key_;
  std::map<int, int> barAccidentals_;  // note letter -> semitones, in every octave
  std::string firstVoice_;
  bool voiceEnded_ = false;

  // Pending marks for the next note.
  bool pendingBreath_ = false;
  int slurDepth_ = 0;          // slurs open around the next note
  bool slurJustOpened_ = false;  // the next note begins a slur and so its syllable
  bool pendingChord_ = false;
  std::optional<int> pendingChordValue_;
  SourcePosition pendingChordWhere_;

  // Broken rhythm: factor for the next note; the previous note may be changed.
  Fraction nextFactor_{1, 1};
  std::optional<std::size_t> lastNoteToken_;
  std::vector<Fraction> exactLengths_;  // per token, before conversion to sixteenths

  // Tuplet in progress.
  int tupletLeft_ = 0;
  Fraction tupletFactor_{1, 1};
  std::vector<std::size_t> tupletTokens_;

  std::vector<Token> tokens_;
};

bool Reader::nextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  lineStart_ = pos_;
  const auto end = text_.find('\n', pos_);
  line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  ++lineNumber_;
  return true;
}

SourcePosition Reader::positionAt(std::size_t offsetInLine) const {
  int column = 1;
  for (std::size_t i = 0; i < offsetInLine && lineStart_ + i < text_.size(); ++i)
    if ((static_cast<unsigned char>(text_[lineStart_ + i]) & 0xC0) != 0x80) ++column;
  return {lineNumber_, column};
}

void Reader::fail(std::size_t offsetInLine, std::string message) {
  if (!error_) error_ = AbcError{positionAt(offsetInLine), std::move(message)};
}

bool Reader::setUnitLength(std::string_view value, std::size_t offset) {
  const auto f = parseFraction(trimmed(value));
  if (!f || f->num > 256 || f->den > 256) {
    fail(offset, "L: erwartet eine Notenlänge wie 1/4 oder 1/8");
    return false;
  }
  unit_ = *f;
  unitSet_ = true;
  return true;
}

bool Reader::setMeter(std::string_view value, std::size_t offset) {
  const std::string_view v = trimmed(value);
  if (v == "C") meter_ = {4, 4};
  else if (v == "C|") meter_ = {2, 2};
  else if (v == "none" || v.empty()) meter_ = {4, 4};
  else if (const auto f = parseFraction(v)) meter_ = *f;
  else {
    fail(offset, "M: erwartet eine Taktart wie 4/4, 3/2 oder C");
    return false;
  }
  freeMeter_ = v == "none" || v.empty();
  // The standard's default unit: 1/16 below a metre of 3/4, else 1/8.
  if (!unitSet_) unit_ = (meter_.num * 4 < meter_.den * 3) ? Fraction{1, 16} : Fraction{1, 8};
  return true;
}

bool Reader::setKey(std::string_view value, std::size_t offset) {
  const auto key = parseKey(trimmed(value));
  if (!key) {
    fail(offset, "K: Tonart nicht erkannt (z. B. G, F#m, Bb, D dor)");
    return false;
  }
  key_ = *key;
  return true;
}

bool Reader::setTempo(std::string_view value, std::size_t offset) {
  // "1/4=96", "1/2=48", "96"; a quoted text before it is allowed.
  std::string_view v = trimmed(value);
  if (const auto quote = v.rfind('"'); quote != std::string_view::npos) v = trimmed(v.substr(quote + 1));
  int quarters = 0;
  if (const auto eq = v.find('='); eq != std::string_view::npos) {
    const auto beat = parseFraction(trimmed(v.substr(0, eq)));
    const auto perMinute = parseNumber(v.substr(eq + 1));
    if (!beat || !perMinute) {
      fail(offset, "Q: erwartet eine Angabe wie 1/4=96");
      return false;
    }
    const std::int64_t scaled = static_cast<std::int64_t>(*perMinute) * beat->num * 4;
    quarters = static_cast<int>((scaled + beat->den / 2) / beat->den);
  } else if (const auto n = parseNumber(v)) {
    quarters = *n;
  } else {
    fail(offset, "Q: erwartet eine Angabe wie 1/4=96");
    return false;
  }
  if (quarters < 50 || quarters > 170) {
    fail(offset, "Q: das Tempo muss 50 bis 170 Viertel je Minute sein, nicht " + std::to_string(quarters));
    return false;
  }
  tune_.speed = quarters;
  sawTempo_ = true;
  return true;
}

// The words of a value separated by blanks.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
    if (i > start) result.push_back(text.substr(start, i - start));
  }
  return result;
}

bool Reader::readDirective(std::string_view line) {
  // "%%eg 316" (or "%%eg 84 477 521" for a tune under several numbers), "%%gl 392"
  // (one entry per EG number, "-" where it has none), "%%atempause 5"; other
  // directives are for other programs or for the checks of the song sources.
  std::string_view body = line.substr(2);
  const auto space = body.find_first_of(" \t");
  const std::string_view name = body.substr(0, space);
  const std::string_view value = space == std::string_view::npos ? std::string_view{} : body.substr(space);
  const std::size_t valueOffset = 2 + (space == std::string_view::npos ? body.size() : space);
  const auto number = parseNumber(value);
  if (name == "eg") {
    egNumbers_.clear();
    for (const auto word : words(value)) {
      const auto eg = parseNumber(word);
      if (!eg || *eg < 1 || *eg > 999) return fail(valueOffset, "%%eg erwartet Liednummern von 1 bis 999"), false;
      egNumbers_.push_back(*eg);
    }
    if (egNumbers_.empty()) return fail(valueOffset, "%%eg erwartet Liednummern von 1 bis 999"), false;
  } else if (name == "gl") {
    glNumbers_.clear();
    for (const auto word : words(value)) {
      const auto gl = parseNumber(word);
      if (word == "-") glNumbers_.emplace_back();
      else if (!gl || *gl < 1 || *gl > 999)
        return fail(valueOffset, "%%gl erwartet Liednummern von 1 bis 999 (- für keine)"), false;
      else glNumbers_.emplace_back(*gl);
    }
    if (glNumbers_.empty()) return fail(valueOffset, "%%gl erwartet Liednummern von 1 bis 999 (- für keine)"), false;
  } else if (name == "atempause") {
    if (!number || *number < 0 || *number > 10) return fail(valueOffset, "%%atempause erwartet einen Wert von 0 bis 10"), false;
    tune_.breathPause = *number;
  }
  return true;
}

bool Reader::readHeaderField(char field, std::string_view value, std::size_t valueOffset) {
  switch (field) {
    case 'X': sawX_ = true; return true;
    case 'T':
      titles_.emplace_back(trimmed(value));
      sawTitle_ = true;
      return true;
    case 'S':
      if (tune_.source.empty()) tune_.source = std::string(trimmed(value));
      return true;
    case 'L': return setUnitLength(value, valueOffset);
    case 'M': return setMeter(value, valueOffset);
    case 'Q': return setTempo(value, valueOffset);
    case 'V':
      if (firstVoice_.empty()) firstVoice_ = std::string(trimmed(value).substr(0, trimmed(value).find(' ')));
      return true;
    case 'K':
      sawKey_ = true;
      return setKey(value, valueOffset);
    default: return true;
  }
}

bool Reader::applyBodyField(char field, std::string_view value, std::size_t valueOffset) {
  switch (field) {
    case 'L': return setUnitLength(value, valueOffset);
    case 'M': return setMeter(value, valueOffset);
    case 'K': return setKey(value, valueOffset);
    case 'Q': return setTempo(value, valueOffset);
    case 'V': {
      const std::string_view v = trimmed(value);
      const std::string id(v.substr(0, v.find(' ')));
      if (firstVoice_.empty()) firstVoice_ = id;
      else if (id != firstVoice_) voiceEnded_ = true;
      return true;
    }
    default: return true;  // lyrics, notes, titles of parts: not ours
  }
}

void Reader::pushNote(TuneNote note, Fraction length, std::size_t offset) {
  length = length * nextFactor_;
  nextFactor_ = {1, 1};
  if (tupletLeft_ > 0) length = length * tupletFactor_;
  note.where = positionAt(offset);
  note.breath = std::exchange(pendingBreath_, false);
  if (!note.rest) note.slurred = slurDepth_ > 0 && !std::exchange(slurJustOpened_, false);
  Token token;
  token.kind = Token::Kind::Note;
  token.note = note;
  token.hasChord = std::exchange(pendingChord_, false);
  token.chord = pendingChordValue_;
  token.chordWhere = pendingChordWhere_;
  token.meter = freeMeter_ ? Fraction{0, 1} : meter_;
  tokens_.push_back(token);
  exactLengths_.resize(tokens_.size());
  exactLengths_.back() = length;
  lastNoteToken_ = tokens_.size() - 1;
  if (tupletLeft_ > 0) {
    tupletTokens_.push_back(tokens_.size() - 1);
    if (--tupletLeft_ == 0) finishTuplet(offset);
  }
}

// The notes of a tuplet start at their exact times rounded to whole sixteenths,
// so the group keeps its length: (3 of three quarters gives 3, 2 and 3.
bool Reader::finishTuplet(std::size_t offset) {
  std::vector<Fraction> starts{{0, 1}};
  for (auto t : tupletTokens_) {
    const Fraction f = exactLengths_[t];
    const Fraction& last = starts.back();
    starts.push_back(Fraction{last.num * f.den + f.num * last.den, last.den * f.den}.reduced());
  }
  if (!sixteenths(starts.back())) {
    fail(offset, "Die Triole ergibt keine ganze Zahl von Sechzehnteln");
    return false;
  }
  const auto rounded = [](Fraction f) { return (f.num * 16 * 2 + f.den) / (2 * f.den); };
  for (std::size_t k = 0; k < tupletTokens_.size(); ++k) {
    const std::int64_t n = rounded(starts[k + 1]) - rounded(starts[k]);
    if (n <= 0) {
      fail(offset, "Die Triole ist zu kurz für Sechzehntel");
      return false;
    }
    exactLengths_[tupletTokens_[k]] = Fraction{n, 16};
  }
  tupletTokens_.clear();
  return true;
}

bool Reader::readLength(std::string_view line, std::size_t& i, Fraction& length) {
  constexpr std::int64_t kMaxLengthDivisor = 1 << 16;
  std::int64_t num = 1, den = 1;
  const auto readDigits = [&](std::int64_t& value) {
    const std::size_t start = i;
    std::int64_t v = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && v < 100000) v = v * 10 + (line[i++] - '0');
    if (i > start) value = v;
    return i > start;
  };
  readDigits(num);
  while (i < line.size() && line[i] == '/') {
    ++i;
    std::int64_t d = 2;
    readDigits(d);
    // No note is shorter than a sixteenth, so a divisor beyond a few thousand is an error anyway.
    if (d <= 0 || num <= 0 || den > kMaxLengthDivisor / d) {
      fail(i, "Ungültige Notenlänge");
      return false;
    }
    den *= d;
  }
  if (num <= 0) {
    fail(i, "Ungültige Notenlänge");
    return false;
  }
  length = unit_ * Fraction{num, den};
  return true;
}

bool Reader::readNote(std::string_view line, std::size_t& i) {
  const std::size_t start = i;
  TuneNote note;
  int noteLetter = -1, noteOctave = 0;
  std::optional<int> accidental;
  while (i < line.size() && (line[i] == '^' || line[i] == '_' || line[i] == '=')) {
    const int step = line[i] == '^' ? 1 : line[i] == '_' ? -1 : 0;
    accidental = step == 0 ? 0 : accidental.value_or(0) + step;
    ++i;
  }
  if (i >= line.size()) {
    fail(start, "Nach dem Vorzeichen fehlt die Note");
    return false;
  }
  const char c = line[i];
  if (c == 'z' || c == 'x') {
    if (accidental) {
      fail(start, "Eine Pause hat kein Vorzeichen");
      return false;
    }
    note.rest = true;
    ++i;
  } else {
    const int letter = letterIndex(c);
    if (letter < 0) {
      fail(i, std::string("Unerwartetes Zeichen '") + c + "'");
      return false;
    }
    constexpr int kSemitone[7] = {0, 2, 4, 5, 7, 9, 11};
    int octave = std::islower(static_cast<unsigned char>(c)) ? 1 : 0;
    ++i;
    while (i < line.size() && (line[i] == '\'' || line[i] == ',')) octave += line[i++] == '\'' ? 1 : -1;
    int alteration = key_.alteration[letter];
    if (accidental) {
      barAccidentals_[letter] = *accidental;
      alteration = *accidental;
    } else if (const auto carried = barAccidentals_.find(letter); carried != barAccidentals_.end()) {
      alteration = carried->second;
    }
    note.pitch = 60 + 12 * octave + kSemitone[letter] + alteration;
    // A note tied over the bar line keeps the accidental of the note it continues.
    if (!accidental && lastNoteToken_) {
      const Token& previous = tokens_[*lastNoteToken_];
      if (previous.note.tieToNext && previous.letter == letter && previous.octave == octave) note.pitch = previous.note.pitch;
    }
    noteLetter = letter;
    noteOctave = octave;
  }
  Fraction length;
  if (!readLength(line, i, length)) return false;
  if (i < line.size() && line[i] == '-') {
    note.tieToNext = !note.rest;
    ++i;
  }
  pushNote(note, length, start);
  tokens_.back().letter = noteLetter;
  tokens_.back().octave = noteOctave;
  return true;
}

bool Reader::readBar(std::string_view line, std::size_t& i) {
  // Reads one bar-line group: |, ||, |], [|, |:, :|, ::, :|:, with an ending number after it.
  const std::size_t start = i;
  std::string bar;
  while (i < line.size() && (line[i] == '|' || line[i] == ':' || line[i] == ']' || (line[i] == '[' && i + 1 < line.size() && line[i + 1] == '|'))) {
    bar.push_back(line[i]);
    ++i;
  }
  resetBarAccidentals();
  Token token;
  const bool startsRepeat = bar.size() > 1 && bar.back() == ':' && bar.find('|') != std::string::npos;
  const bool endsRepeat = bar.front() == ':';
  if (bar == "::" || (endsRepeat && startsRepeat)) token.kind = Token::Kind::RepeatEndStart;
  else if (endsRepeat) token.kind = Token::Kind::RepeatEnd;
  else if (startsRepeat) token.kind = Token::Kind::RepeatStart;
  else token.kind = Token::Kind::Bar;
  token.closesEnding = token.kind != Token::Kind::Bar || bar == "||" || bar == "|]" || bar == "[|";
  token.meter = freeMeter_ ? Fraction{0, 1} : meter_;
  if (bar.find_first_not_of("|:[]") != std::string::npos) {
    fail(start, "Unbekannter Taktstrich");
    return false;
  }
  tokens_.push_back(token);
  exactLengths_.resize(tokens_.size());
  // "|1", ":|2": an ending right after the bar line.
  if (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
    Token ending;
    ending.kind = Token::Kind::Ending;
    ending.ending = line[i++] - '0';
    tokens_.push_back(ending);
    exactLengths_.resize(tokens_.size());
  }
  return true;
}

bool Reader::readChordSymbol(std::string_view line, std::size_t& i) {
  const std::size_t start = i;
  const auto close = line.find('"', i + 1);
  if (close == std::string_view::npos) {
    fail(start, "Das Akkordsymbol ist nicht geschlossen (\")");
    return false;
  }
  const std::string_view symbol = line.substr(i + 1, close - i - 1);
  i = close + 1;
  if (!symbol.empty() && std::string_view("^_<>@").find(symbol.front()) != std::string_view::npos) return true;
  pendingChord_ = true;
  pendingChordWhere_ = positionAt(start);
  if (symbol == "N.C." || symbol == "NC") {
    pendingChordValue_.reset();
    return true;
  }
  const auto chord = parseChordSymbol(symbol);
  if (!chord) {
    fail(start + 1, "Akkord \"" + std::string(symbol) + "\" ist kein Dur-, Moll- oder Septakkord");
    return false;
  }
  pendingChordValue_ = chord;
  return true;
}

bool Reader::readDecoration(std::string_view line, std::size_t& i) {
  const char open = line[i];
  const auto close = line.find(open, i + 1);
  if (close == std::string_view::npos) {
    fail(i, std::string("Die Verzierung ist nicht geschlossen (") + open + ")");
    return false;
  }
  const std::string_view name = line.substr(i + 1, close - i - 1);
  if (name == "breath" || name == "fermata") pendingBreath_ = true;
  i = close + 1;
  return true;
}

bool Reader::readBracket(std::string_view line, std::size_t& i) {
  const std::size_t start = i;
  // Inline field [K:G], [M:3/4], [L:1/8], [V:2] ...
  if (i + 2 < line.size() && std::isalpha(static_cast<unsigned char>(line[i + 1])) && line[i + 2] == ':') {
    const auto close = line.find(']', i);
    if (close == std::string_view::npos) {
      fail(start, "Das Feld in eckigen Klammern ist nicht geschlossen");
      return false;
    }
    const bool ok = applyBodyField(line[i + 1], line.substr(i + 3, close - i - 3), i + 3);
    i = close + 1;
    return ok;
  }
  // An ending [1, [2.
  if (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))) {
    Token ending;
    ending.kind = Token::Kind::Ending;
    ending.ending = line[i + 1] - '0';
    tokens_.push_back(ending);
    exactLengths_.resize(tokens_.size());
    i += 2;
    return true;
  }
  // Notes sounding together: the first is the melody note; the length after ']' applies.
  ++i;
  const std::size_t before = tokens_.size();
  const auto savedFactor = nextFactor_;
  const int savedTuplet = tupletLeft_;
  tupletLeft_ = 0;
  bool first = true;
  while (i < line.size() && line[i] != ']') {
    if (!first && std::string_view("^_=ABCDEFGabcdefg").find(line[i]) != std::string_view::npos) {
      // Further notes of the chord: read and drop them.
      const auto saved = tokens_.size();
      const auto savedAccidentals = barAccidentals_;
      if (!readNote(line, i)) return false;
      tokens_.resize(saved);
      exactLengths_.resize(saved);
      barAccidentals_ = savedAccidentals;
      continue;
    }
    if (first && std::string_view("^_=ABCDEFGabcdefgz").find(line[i]) != std::string_view::npos) {
      nextFactor_ = {1, 1};
      if (!readNote(line, i)) return false;
      first = false;
      continue;
    }
    if (line[i] == ' ' || line[i] == '-') {
      ++i;
      continue;
    }
    fail(i, "Unerwartetes Zeichen in einem Akkord aus Noten");
    return false;
  }
  if (i >= line.size() || tokens_.size() != before + 1) {
    fail(start, "Der Akkord aus Noten ist leer oder nicht geschlossen");
    return false;
  }
  ++i;  // ']'
  lastNoteToken_ = before;
  Fraction multiplier;
  const Fraction savedUnit = unit_;
  unit_ = {1, 1};
  const bool ok = readLength(line, i, multiplier);
  unit_ = savedUnit;
  if (!ok) return false;
  if (i < line.size() && line[i] == '-') {
    tokens_.back().note.tieToNext = true;
    ++i;
  }
  exactLengths_.back() = exactLengths_.back() * multiplier * savedFactor;
  tupletLeft_ = savedTuplet;
  if (tupletLeft_ > 0) {
    exactLengths_.back() = exactLengths_.back() * tupletFactor_;
    tupletTokens_.push_back(tokens_.size() - 1);
    if (--tupletLeft_ == 0) return finishTuplet(start);
  }
  return true;
}

bool Reader::readBodyLine(std::string_view line) {
  const std::size_t firstToken = tokens_.size();
  readBodyTokens(line);
  for (std::size_t k = tokens_.size(); k > firstToken; --k) {
    if (tokens_[k - 1].kind != Token::Kind::Note) continue;
    tokens_[k - 1].note.lineEnd = true;
    break;
  }
  return !error_;
}

bool Reader::readBodyTokens(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && !error_ && !voiceEnded_) {
    const char c = line[i];
    if (c == '%') break;
    if (c == ' ' || c == '\t' || c == '\\' || c == 'y' || c == '`') {
      ++i;
    } else if (c == ')') {
      if (slurDepth_ > 0) --slurDepth_;
      ++i;
    } else if (c == '"') {
      readChordSymbol(line, i);
    } else if (c == '!' || c == '+') {
      readDecoration(line, i);
    } else if (c == 'H') {
      pendingBreath_ = true;
      ++i;
    } else if (std::string_view(".~uvTLMPOS").find(c) != std::string_view::npos) {
      ++i;  // decorations we do not play
    } else if (c == '{') {
      const auto close = line.find('}', i);
      if (close == std::string_view::npos) return fail(i, "Die Vorschlagsnoten sind nicht geschlossen"), false;
      i = close + 1;
    } else if (c == '(') {
      if (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))) {
        const int p = line[i + 1] - '0';
        if (p != 2 && p != 3 && p != 4) return fail(i, "Nur die Gruppen (2, (3 und (4 werden gelesen"), false;
        tupletLeft_ = p;
        tupletFactor_ = p == 3 ? Fraction{2, 3} : p == 2 ? Fraction{3, 2} : Fraction{3, 4};
        tupletTokens_.clear();
        i += 2;
      } else {
        ++slurDepth_;  // a slur: its notes after the first are sung on one syllable
        slurJustOpened_ = true;
        ++i;
      }
    } else if (c == '>' || c == '<') {
      int count = 0;
      while (i < line.size() && line[i] == c) ++count, ++i;
      if (!lastNoteToken_ || count > 2) return fail(i - 1, "Punktierung ohne vorangehende Note"), false;
      const Fraction longer = count == 1 ? Fraction{3, 2} : Fraction{7, 4};
      const Fraction shorter = count == 1 ? Fraction{1, 2} : Fraction{1, 4};
      exactLengths_[*lastNoteToken_] = exactLengths_[*lastNoteToken_] * (c == '>' ? longer : shorter);
      nextFactor_ = c == '>' ? shorter : longer;
    } else if (c == '|' || c == ':' || (c == '[' && i + 1 < line.size() && line[i + 1] == '|')) {
      readBar(line, i);
    } else if (c == '[') {
      readBracket(line, i);
    } else if (c == 'Z') {
      return fail(i, "Mehrtaktpausen (Z) werden nicht gelesen; bitte z mit Länge schreiben"), false;
    } else {
      readNote(line, i);
    }
  }
  return !error_;
}

// Numbers the bars as written: an incomplete first bar is the upbeat, bar 0;
// a bar divided by a repeat sign keeps one number.
void Reader::numberBars() {
  int bar = 1;
  std::int64_t position = 0;
  bool firstBar = true;
  std::vector<std::size_t> firstBarNotes;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    Token& t = tokens_[i];
    const std::int64_t barLength = t.meter.num ? sixteenths(t.meter).value_or(0) : 0;
    if (t.kind == Token::Kind::Note) {
      t.note.bar = bar;
      t.note.barPosition = position;
      t.note.meterNumerator = static_cast<int>(t.meter.num);
      t.note.meterDenominator = t.meter.num ? static_cast<int>(t.meter.den) : 0;
      position += sixteenths(exactLengths_[i]).value_or(0);
      if (firstBar) firstBarNotes.push_back(i);
      continue;
    }
    if (t.kind == Token::Kind::Ending || t.kind == Token::Kind::End || position == 0) continue;
    if (firstBar && barLength && position < barLength) {
      for (const std::size_t k : firstBarNotes) {
        tokens_[k].note.bar = 0;
        tokens_[k].note.barPosition += barLength - position;
      }
    } else if (!firstBar && barLength && position < barLength) {
      continue;
    } else {
      ++bar;
    }
    firstBar = false;
    position = 0;
  }
}

// Plays repeats and endings out and turns the tokens into notes and chord changes.
bool Reader::expand() {
  std::size_t sectionStart = 0;
  int pass = 1;
  std::set<std::size_t> repeated;
  bool skipping = false;
  std::int64_t time = 0;
  std::size_t guard = 0;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    if (++guard > 100000) {
      error_ = AbcError{tune_.headerEnd, "Die Wiederholungen lassen sich nicht auflösen"};
      return false;
    }
    const Token& t = tokens_[i];
    if (t.closesEnding) skipping = false;
    switch (t.kind) {
      case Token::Kind::Bar:
      case Token::Kind::End:
        break;
      case Token::Kind::RepeatStart:
        sectionStart = i + 1;
        pass = 1;
        break;
      case Token::Kind::Ending:
        skipping = t.ending != pass;
        break;
      case Token::Kind::RepeatEnd:
      case Token::Kind::RepeatEndStart:
        if (!repeated.count(i)) {
          repeated.insert(i);
          pass = 2;
          i = sectionStart - 1;  // the loop's step moves to sectionStart
        } else {
          // Done; what follows keeps the second pass, so that a second ending plays.
          sectionStart = i + 1;
          if (t.kind == Token::Kind::RepeatEndStart) pass = 1;
        }
        break;
      case Token::Kind::Note: {
        if (skipping) break;
        const auto length = sixteenths(exactLengths_[i]);
        if (!length || *length <= 0) {
          error_ = AbcError{t.note.where, "Die Notenlänge ist keine ganze Zahl von Sechzehnteln"};
          return false;
        }
        if (t.hasChord) {
          if (!tune_.chords.empty() && tune_.chords.back().time == time) tune_.chords.pop_back();
          tune_.chords.push_back({time, t.chord, t.chordWhere});
        }
        TuneNote note = t.note;
        note.length = *length;
        tune_.notes.push_back(note);
        time += *length;
        break;
      }
    }
  }
  return true;
}

// Pairs the EG numbers with their GL numbers and titles: one T: for all of
// them, or one T: per number in the order of %%eg.
bool Reader::assignNumbers() {
  if (glNumbers_.size() > egNumbers_.size()) {
    error_ = AbcError{{1, 1}, "%%gl hat mehr Einträge als %%eg Nummern"};
    return false;
  }
  const bool titlePerNumber = egNumbers_.size() > 1 && titles_.size() > 1;
  if (titlePerNumber && titles_.size() < egNumbers_.size()) {
    error_ = AbcError{{1, 1}, "Für jede Nummer in %%eg ein T:-Feld oder eines für alle"};
    return false;
  }
  for (std::size_t k = 0; k < egNumbers_.size(); ++k) {
    SongNumber number{egNumbers_[k], k < glNumbers_.size() ? glNumbers_[k] : std::nullopt,
                      titlePerNumber ? titles_[k] : titles_.front()};
    if (number.title.empty()) {
      error_ = AbcError{{1, 1}, "Das Feld T: (Titel) ist leer"};
      return false;
    }
    tune_.numbers.push_back(std::move(number));
  }
  tune_.title = tune_.numbers.front().title;
  tune_.egNumber = tune_.numbers.front().eg;
  tune_.glNumber = tune_.numbers.front().gl;
  return true;
}

std::variant<Tune, AbcError> Reader::run() {
  std::string_view line;
  // Header: up to and including K:.
  while (!sawKey_ && nextLine(line)) {
    const std::string_view t = trimmed(line);
    if (t.empty()) {
      if (sawX_) break;  // an empty line ends a tune header before K:
      continue;
    }
    if (t.starts_with("%%")) {
      if (!readDirective(line.substr(line.find("%%")))) return *error_;
      continue;
    }
    if (t.front() == '%') continue;
    if (t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':') {
      const std::size_t offset = static_cast<std::size_t>(t.data() - line.data()) + 2;
      if (!readHeaderField(t[0], t.substr(2), offset)) return *error_;
      continue;
    }
    fail(0, "Im Kopf wird ein Feld wie T: oder K: erwartet");
    return *error_;
  }
  if (!sawKey_) return AbcError{{lineNumber_, 1}, "Das Feld K: (Tonart) fehlt"};
  tune_.headerEnd = {lineNumber_ + 1, 1};

  while (!voiceEnded_ && nextLine(line)) {
    const std::string_view t = trimmed(line);
    if (t.empty()) break;  // an empty line ends the tune
    if (t.starts_with("%%")) {
      if (!readDirective(line.substr(line.find("%%")))) return *error_;
      continue;
    }
    if (t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':') {
      const std::size_t offset = static_cast<std::size_t>(t.data() - line.data()) + 2;
      if (!applyBodyField(t[0], t.substr(2), offset)) return *error_;
      continue;
    }
    if (!readBodyLine(line)) return *error_;
  }
  if (tupletLeft_ > 0) return AbcError{{lineNumber_, 1}, "Die Triole ist am Ende unvollständig"};

  if (titles_.empty() || titles_.front().empty()) return AbcError{{1, 1}, "Das Feld T: (Titel) fehlt"};
  if (tune_.source.empty()) return AbcError{{1, 1}, "Das Feld S: (Quelle) fehlt"};
  if (egNumbers_.empty()) return AbcError{{1, 1}, "Die Angabe %%eg (Nummer im Evangelischen Gesangbuch) fehlt"};
  if (!sawTempo_) return AbcError{{1, 1}, "Das Feld Q: (Tempo) fehlt"};
  if (!assignNumbers()) return *error_;
  numberBars();
  if (!expand()) return *error_;
  if (tune_.notes.empty()) return AbcError{tune_.headerEnd, "Das Lied enthält keine Noten"};
  return tune_;
}

}  // namespace

std::variant<Tune, AbcError> readAbc(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the byte-order mark some editors write
  return Reader(text).run();
}

}  // namespace korvalin::abc
