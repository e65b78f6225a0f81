#pragma once

#include <span>
#include <string>

namespace vexo {

/// A reply's text made fit for the log: shortened, and without the given secrets, e-mail addresses, anything that looks
/// like a key or token, and the values of JSON keys that name one.
std::string redacted(std::string text, std::span<const std::string> secrets);

}  // namespace vexo
