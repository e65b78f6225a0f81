#include "engine/device/capture_devices.h"

#include <fstream>

#include "engine/base/files.h"

namespace engine {

std::vector<std::string> camera_names() {
    const std::string folder = "/sys/class/video4linux/";
    std::vector<std::string> names;
    for (const std::string& device : list_folders(folder)) {
        std::ifstream file(folder + device + "/name");
        if (std::string name; std::getline(file, name)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> microphone_names() {
    // A line reads "00-00: Name : Long name : playback 1 : capture 1".
    std::ifstream file("/proc/asound/pcm");
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
        if (line.find(": capture") == line.npos) continue;
        const std::size_t start = line.find(": ") + 2;
        names.push_back(line.substr(start, line.find(" :", start) - start));
    }
    return names;
}

}  // namespace engine
