#pragma once

namespace korvalin::test {

// The resident set size of this process in megabytes (from /proc/self/statm).
double residentMegabytes();

}  // namespace korvalin::test
