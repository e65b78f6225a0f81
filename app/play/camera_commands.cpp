// The script line that says what the camera sees, and what scripts can know of pictures that leave the app.

#include "app/camera.h"
#include "app/play/command.h"
#include "app/play/player.h"
#include "engine/device/album.h"
#include "engine/scene/describe.h"

namespace app {
namespace {

/// `Album.files contains Nubo/frog_0.gif`.
struct Album {
    static void describe(engine::Describe<Album>& type) {
        type.property("files", [] { return engine::list_files_recursively(engine::pictures_folder()); });
    }
};
ENGINE_TYPE(Album);

void camera(Player& player, const Line& line) {
    const std::string& choice = line.text(0);
    attach_camera(choice == "sim" || choice == "none" ? choice : line.input_path(0));
    player.step();
}

const Commands commands{{"camera FILE|sim|none", camera, true}};

}  // namespace
}  // namespace app
