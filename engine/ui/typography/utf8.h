#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr char32_t replacement_character = 0xFFFD;

/// Reads the character at `byte` and moves past it. What is not UTF-8 reads as `replacement_character`, a byte at a
/// time.
char32_t read_character(std::string_view text, std::size_t& byte);
void append_character(std::string& text, char32_t character);

/// Letter by letter, in any script.
std::string to_upper(std::string_view text);
/// Empty, or nothing but spaces of any script.
bool is_blank(std::string_view text);

}  // namespace engine::ui
