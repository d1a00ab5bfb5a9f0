// Korvalin.pes: whatever is accepted must come back unchanged after writing
// it out and reading it again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "settings/program_data.h"

using namespace korvalin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = parseProgramData(fuzz::withStoredLength(data, size));
  if (!read) return 0;
  const auto again = parseProgramData(serializeProgramData(*read));
  if (!again || !(*again == *read)) {
    std::fprintf(stderr, "settings file: %s after writing and reading again\n",
                 again ? "different data" : "refused");
    std::abort();
  }
  return 0;
}
