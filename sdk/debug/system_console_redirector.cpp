#include "sdk/debug/system_console_redirector.h"

#include <iostream>
#include <utility>

#include "engine/base/log.h"

namespace nubo {

namespace SystemConsoleRedirector {

std::streamsize LogTextWriter::xsputn(const char* text, std::streamsize count) {
    const std::string_view written(text, count);
    {
        const std::lock_guard lock(mutex_);
        buffer += written;
    }
    if (written.ends_with('\n')) sync();
    return count;
}

LogTextWriter::int_type LogTextWriter::overflow(int_type character) {
    const char written = traits_type::to_char_type(character);
    if (character != traits_type::eof()) xsputn(&written, 1);
    return traits_type::not_eof(character);
}

int LogTextWriter::sync() {
    std::unique_lock lock(mutex_);
    const std::string line = std::exchange(buffer, {});
    lock.unlock();
    if (!line.empty()) engine::log_line(engine::LogLevel::info, line);
    return 0;
}

void Redirect() {
    // The stream outlives every static, and is flushed after them, so it must have its own buffer back by then.
    static struct Redirection {
        LogTextWriter writer;
        std::streambuf* original = std::cout.rdbuf(&writer);

        ~Redirection() { std::cout.rdbuf(original); }
    } redirection;
}

}  // namespace SystemConsoleRedirector

}  // namespace nubo
