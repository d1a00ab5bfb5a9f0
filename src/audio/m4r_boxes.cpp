#include "audio/m4r_boxes.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace korvalin {
namespace {

// Seconds from 1904, where the boxes count from, to 1970.
constexpr std::uint64_t kSeconds1904To1970 = 2082844800;

std::uint64_t readBig(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

void writeBig(std::string& bytes, std::size_t at, std::uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

std::string big32(std::uint64_t value) {
  std::string bytes(4, '\0');
  writeBig(bytes, 0, value, 4);
  return bytes;
}

std::string box(std::string_view type, std::string_view body) {
  return big32(8 + body.size()) + std::string(type) + std::string(body);
}

struct Box {
  std::string_view type;
  std::size_t start = 0;   // of the box, its size field
  std::size_t header = 8;  // bytes before the body
  std::size_t size = 0;
};

// The boxes in bytes [from, to) of `bytes`; nothing when they do not fit.
std::optional<std::vector<Box>> boxesIn(std::string_view bytes, std::size_t from, std::size_t to) {
  std::vector<Box> boxes;
  while (from < to) {
    if (to - from < 8) return std::nullopt;
    Box b{bytes.substr(from + 4, 4), from, 8, readBig(bytes, from, 4)};
    if (b.size == 1) {
      if (to - from < 16) return std::nullopt;
      b.size = readBig(bytes, from + 8, 8);
      b.header = 16;
    } else if (b.size == 0) {
      b.size = to - from;
    }
    if (b.size < b.header || b.size > to - from) return std::nullopt;
    boxes.push_back(b);
    from += b.size;
  }
  return boxes;
}

// Bytes before the children: a full box's version and flags, a sample entry's fields.
std::size_t childOffset(std::string_view type) {
  if (type == "meta") return 4;
  return 0;
}

const Box* find(const std::vector<Box>& boxes, std::string_view type) {
  for (const Box& b : boxes)
    if (b.type == type) return &b;
  return nullptr;
}

// Rewrites a box with its children edited by `edit`, which sees the
// children's bytes (the box's body after childOffset) and returns them new.
template <typename Edit>
std::optional<std::string> editChildren(std::string_view whole, const Box& b, Edit edit) {
  const std::size_t bodyStart = b.start + b.header + childOffset(b.type);
  const std::string_view children = whole.substr(bodyStart, b.start + b.size - bodyStart);
  auto edited = edit(children);
  if (!edited) return std::nullopt;
  const std::string_view prefix = whole.substr(b.start + b.header, childOffset(b.type));
  return box(b.type, std::string(prefix) + *edited);
}

// Edits the child boxes along `path` (below `bytes`, a list of boxes) with `edit` at its end.
template <typename Edit>
std::optional<std::string> editAlong(std::string_view bytes, const std::vector<std::string_view>& path,
                                     std::size_t depth, Edit edit) {
  if (depth == path.size()) return edit(bytes);
  const auto boxes = boxesIn(bytes, 0, bytes.size());
  if (!boxes) return std::nullopt;
  std::string out;
  bool found = false;
  for (const Box& b : *boxes) {
    if (b.type != path[depth] || found) {
      out.append(bytes.substr(b.start, b.size));
      continue;
    }
    found = true;
    auto rewritten = editChildren(bytes, b, [&](std::string_view children) {
      return editAlong(children, path, depth + 1, edit);
    });
    if (!rewritten) return std::nullopt;
    out += *rewritten;
  }
  if (!found) return std::nullopt;
  return out;
}

// The freeform iTunes tag "----" with its mean, name and text data.
std::string freeformTag(std::string_view name, std::string_view value) {
  const std::string zero(4, '\0');
  return box("----", box("mean", zero + "com.apple.iTunes") + box("name", zero + std::string(name)) +
                         box("data", big32(1) + zero + std::string(value)));
}

// Sets creation and modification time in a full box of version 0 (32 bits) or 1 (64 bits).
void setTimes(std::string& body, std::uint64_t seconds1904) {
  if (body.empty()) return;
  const int width = body[0] == 1 ? 8 : 4;
  if (body.size() < 4 + 2 * static_cast<std::size_t>(width)) return;
  writeBig(body, 4, seconds1904, width);
  writeBig(body, 4 + static_cast<std::size_t>(width), seconds1904, width);
}

// Walks moov and its descendants: the times of mvhd, tkhd and mdhd, and every chunk offset moved by `shift`.
bool fixBoxes(std::string& bytes, std::size_t from, std::size_t to, std::uint64_t seconds1904, std::int64_t shift) {
  const auto boxes = boxesIn(bytes, from, to);
  if (!boxes) return false;
  for (const Box& b : *boxes) {
    const std::size_t body = b.start + b.header;
    const std::size_t end = b.start + b.size;
    if (b.type == "mvhd" || b.type == "tkhd" || b.type == "mdhd") {
      std::string part = bytes.substr(body, end - body);
      setTimes(part, seconds1904);
      bytes.replace(body, part.size(), part);
    } else if (b.type == "stco" || b.type == "co64") {
      const int width = b.type == "stco" ? 4 : 8;
      if (end - body < 8) return false;
      const std::uint64_t count = readBig(bytes, body + 4, 4);
      if (count * static_cast<std::uint64_t>(width) > end - body - 8) return false;
      for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t at = body + 8 + static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
        const auto moved = static_cast<std::int64_t>(readBig(bytes, at, width)) + shift;
        if (moved < 0 || (width == 4 && moved > 0xFFFFFFFF)) return false;
        writeBig(bytes, at, static_cast<std::uint64_t>(moved), width);
      }
    } else if (b.type == "trak" || b.type == "mdia" || b.type == "minf" || b.type == "stbl") {
      if (!fixBoxes(bytes, body, end, seconds1904, shift)) return false;
    }
  }
  return true;
}

}  // namespace

std::string iTunSmpbValue(const GaplessInfo& info) {
  char text[128];
  std::snprintf(text, sizeof text, " 00000000 %08X %08X %016llX 00000000 00000000 00000000 00000000 00000000 "
                "00000000 00000000 00000000",
                static_cast<unsigned>(info.delay), static_cast<unsigned>(info.padding),
                static_cast<unsigned long long>(info.samples));
  return text;
}

std::optional<std::string> finishRingToneBoxes(const std::string& file, const GaplessInfo& gapless,
                                               std::int64_t unixSeconds) {
  const auto top = boxesIn(file, 0, file.size());
  if (!top) return std::nullopt;
  const Box* moov = find(*top, "moov");
  const Box* mdat = find(*top, "mdat");
  if (!moov || !mdat) return std::nullopt;

  const std::string tag = freeformTag("iTunSMPB", iTunSmpbValue(gapless));
  const auto newMoov = editChildren(file, *moov, [&](std::string_view children) {
    return editAlong(children, {"udta", "meta", "ilst"}, 0,
                     [&](std::string_view items) -> std::optional<std::string> { return std::string(items) + tag; });
  });
  if (!newMoov) return std::nullopt;

  // ftyp and whatever else, moov, then mdat and what follows it.
  std::string out;
  std::size_t newMdatStart = 0;
  for (const Box& b : *top) {
    if (b.type == "moov") continue;
    if (&b == mdat) {
      out += *newMoov;
      newMdatStart = out.size();
    }
    out.append(file, b.start, b.size);
  }
  const std::size_t moovStart = newMdatStart - newMoov->size();
  const auto shift = static_cast<std::int64_t>(newMdatStart) - static_cast<std::int64_t>(mdat->start);
  const std::uint64_t seconds1904 = static_cast<std::uint64_t>(std::max<std::int64_t>(unixSeconds, 0)) + kSeconds1904To1970;
  if (!fixBoxes(out, moovStart + 8, newMdatStart, seconds1904, shift)) return std::nullopt;
  return out;
}

}  // namespace korvalin
