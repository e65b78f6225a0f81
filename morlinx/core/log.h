#pragma once

#include <string_view>

/// The framework's three levels, written to the engine's log as they are. Any thread.
namespace zun::Log {

void Info(std::string_view msg);
void Dbg(std::string_view msg);
void Err(std::string_view msg);

}  // namespace zun::Log

/// Marks for the reader what is assumed; nothing is checked.
namespace zun::Zun {

constexpr void Assert([[maybe_unused]] bool condition) {}
constexpr void ILLEGAL_PATH() {}

}  // namespace zun::Zun
