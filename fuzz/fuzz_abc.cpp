// A song source in ABC notation: read it, then build the song record.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "songsource/abc_reader.h"
#include "songsource/song_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto tune = korvalin::abc::readAbc(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* read = std::get_if<korvalin::abc::Tune>(&tune)) (void)korvalin::abc::buildSongRecord(*read);
  return 0;
}
