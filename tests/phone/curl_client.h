#pragma once

#include <map>
#include <string>
#include <vector>

namespace korvalin::test {

// An answer as the curl program received it.
struct CurlAnswer {
  int status = 0;  // 0: no answer (connection refused, closed, timed out)
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// Runs `curl` with `arguments` (URL included) and reads the answer; curl
// sends exactly what the arguments say, independent of the server's library.
CurlAnswer runCurl(const std::vector<std::string>& arguments);

}  // namespace korvalin::test
