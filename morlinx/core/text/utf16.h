#pragma once

#include <string>
#include <string_view>

namespace zun {

/// Texts are UTF-8 throughout, but some hashes and byte formats count UTF-16 units. Whatever is malformed becomes
/// U+FFFD, both ways.
std::u16string to_utf16(std::string_view utf8);
std::string to_utf8(std::u16string_view utf16);

}  // namespace zun
