#pragma once

#include <ebur128.h>

#include <memory>

namespace korvalin {

struct Ebur128Deleter {
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
// A libebur128 meter, destroyed with its owner.
using Ebur128Ptr = std::unique_ptr<ebur128_state, Ebur128Deleter>;

}  // namespace korvalin
