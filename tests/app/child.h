#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/files.h"

namespace support {

/// Another process, which runs in a temporary folder and is killed if it outlives this object.
class Child {
public:
    /// A program that was built beside the tests, or else one on the path. `script` is put in its folder as a.play.
    explicit Child(std::vector<std::string> command, std::string_view script = "");
    ~Child();

    bool running();
    /// Waits for it. 128 and up is a signal.
    int exit_code();
    void signal(int number) const;
    /// A line on its standard input.
    void tell(const std::string& line) const;
    /// All that it has printed so far.
    std::string output() const;
    /// False when it ended without printing that.
    bool wait_for_output(std::string_view text);

private:
    void reap(int options);

    engine::TemporaryFolder folder_;
    int pid_ = -1, input_ = -1;
    std::optional<int> exit_code_;
};

/// The path of a program that was built beside the tests.
std::string built(std::string_view program);

/// The script line that includes a file of tests/play.
std::string include(std::string_view script);

}  // namespace support
