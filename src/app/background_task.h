#pragma once

#include <functional>

namespace korvalin {

// Runs `task` on a thread of its own and waits for it. Meanwhile the windows
// go on drawing themselves but take no input: clicks, keys, the wheel and
// closing are dropped. Returns the task's result; false when it threw.
bool runWithoutInput(const std::function<bool()>& task);

}  // namespace korvalin
