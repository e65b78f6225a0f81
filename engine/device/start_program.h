#pragma once

#include <string>

namespace engine {

/// Starts a program with one argument, which no shell sees, and does not wait for it. A failure is logged.
void start_program(std::string program, std::string argument);

}  // namespace engine
