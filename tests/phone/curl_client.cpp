#include "curl_client.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace korvalin::test {
namespace {

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

CurlAnswer runCurl(const std::vector<std::string>& arguments) {
  std::string command = "curl -s -i --max-time 15";
  for (const std::string& a : arguments) command += " " + shellQuoted(a);
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string raw;
  if (pipe) {
    std::array<char, 65536> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) raw.append(buffer.data(), n);
    pclose(pipe);
  }
  CurlAnswer answer;
  const std::size_t end = raw.find("\r\n\r\n");
  if (!raw.starts_with("HTTP/") || end == std::string::npos) return answer;
  std::istringstream head(raw.substr(0, end));
  std::string line;
  std::getline(head, line);
  answer.status = std::stoi(line.substr(line.find(' ') + 1, 3));
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    answer.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  answer.body = raw.substr(end + 4);
  return answer;
}

}  // namespace korvalin::test
