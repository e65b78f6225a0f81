// The script line that saves a picture.

#include <stdexcept>

#include "app/play/command.h"
#include "engine/render/window.h"

namespace app {
namespace {

void screenshot(Player&, const Line& line) {
    if (!engine::save_screenshot(line.text(0))) throw std::runtime_error("could not save " + line.text(0));
}

const Commands commands{{"screenshot FILE", screenshot}};

}  // namespace
}  // namespace app
