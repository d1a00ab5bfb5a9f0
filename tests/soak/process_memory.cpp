#include "process_memory.h"

#include <unistd.h>

#include <fstream>

namespace korvalin::test {

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0, residentPages = 0;
  statm >> totalPages >> residentPages;
  return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace korvalin::test
