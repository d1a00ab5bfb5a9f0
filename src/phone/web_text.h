#pragma once

#include <string>
#include <string_view>

namespace korvalin::phone {

// Text made safe for HTML content and attribute values: & < > " ' escaped.
std::string htmlEscape(std::string_view text);

// Every byte but the unreserved ones (RFC 3986) as %XX: for filename* and
// for links carrying a search text.
std::string percentEncode(std::string_view text);

// The file name for browsers that do not read filename*: umlauts and ß
// written out (ä -> ae), any other character outside printable ASCII, and
// " \ / : * ? < > | and control characters, as "_".
std::string asciiFileName(std::string_view utf8Name);

// `attachment; filename="ASCII"; filename*=UTF-8''percent-encoded`.
std::string attachmentDisposition(std::string_view utf8Name);

}  // namespace korvalin::phone
