#pragma once

#include <mutex>
#include <streambuf>
#include <string>

namespace nubo {

/// Sends what is written to `std::cout` to the log, line by line.
namespace SystemConsoleRedirector {

/// Any thread.
class LogTextWriter : public std::streambuf {
    /// A text that ends in a line feed flushes.
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type character) override;
    int sync() override;

    std::mutex mutex_;
    std::string buffer;  ///< The unfinished line.
};

/// For the rest of the run.
void Redirect();

}  // namespace SystemConsoleRedirector

}  // namespace nubo
