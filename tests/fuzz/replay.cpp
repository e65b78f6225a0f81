// Stands in for libFuzzer in ordinary builds: runs a fuzz target once on each file of its corpus.

#include "engine/base/files.h"
#include "engine/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    const std::string corpus = argc == 2 ? argv[1] : "";
    if (corpus == "--help" || corpus == "-h") {
        fmt::print("Runs the fuzz target once on each file of a corpus.\nUsage: {} FOLDER\n", argv[0]);
        return 0;
    }
    const auto names = engine::list_files(corpus);
    if (names.empty()) {
        engine::log_error("Give a folder that holds a corpus");
        return 1;
    }
    for (const std::string& name : names) {
        const engine::Bytes input = engine::read_bytes(corpus + '/' + name).value();
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
