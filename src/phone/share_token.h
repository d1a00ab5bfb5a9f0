#pragma once

#include <string>
#include <string_view>

namespace korvalin::phone {

// 128 random bits from the system's secure generator, as 22 characters of
// base64url without padding: the secret part of a share's link.
std::string makeShareToken();

// Whether `text` has the form of a token (22 base64url characters), so that
// a wrong guess can be told from a path that names no token at all.
bool looksLikeToken(std::string_view text);

// Compares in time that does not depend on where the texts differ.
bool sameToken(std::string_view a, std::string_view b);

// base64url without padding (RFC 4648, section 5).
std::string base64Url(std::string_view bytes);

}  // namespace korvalin::phone
