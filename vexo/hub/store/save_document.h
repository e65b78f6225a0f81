#pragma once

#include <string_view>

namespace vexo {

/// Whether the game can read this text back as its save: one JSON object with the session and user ids and the three
/// tables, each with as many values as keys, every value of its table's type and range, and no NUL anywhere. A save
/// from outside that is anything else would cost the child all its progress.
bool is_save_document(std::string_view text);

}  // namespace vexo
