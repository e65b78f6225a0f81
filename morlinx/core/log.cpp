#include "morlinx/core/log.h"

#include "engine/base/log.h"

namespace zun::Log {

void Info(std::string_view msg) { engine::log_line(engine::LogLevel::info, msg); }
void Dbg(std::string_view msg) { engine::log_line(engine::LogLevel::info, msg); }
void Err(std::string_view msg) { engine::log_line(engine::LogLevel::error, msg); }

}  // namespace zun::Log
