// Draws models, templates and scenes to PNG files, for whoever is making them.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/command_line.h"
#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/window.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

// An empty `size` or `camera` means that none was asked for, and look() or set_up_scenes() then
// chooses. When given, they hold exactly two and six numbers, which the command line ensures, so
// they are indexed without a check.
struct Options {
    std::vector<std::string> subjects, scenes;
    std::string output = "look.png";
    std::vector<int> size;
    std::vector<float> yaws{-30, 0, 140}, times{0}, camera;
    float pitch = 18;
    float scale = 0;  ///< Of the 3D picture; 0 lets the renderer choose.
    int columns = 3, frames = 0, frame_rate = 30;
    bool against_whole = false;
};

/// With --against-whole, the difference of each picture from the same frame drawn whole, nothing kept.
std::vector<Image> differences;

// Pictures of both modes and of films come through here, so `differences` gets one entry for each,
// in the same order. Where nothing differs a blank picture of the same size goes in, which keeps
// the two contact sheets laid out alike.
Image capture(const Options& options) {
    Image picture = capture_screen();
    if (!options.against_whole) return picture;
    ImageDifference apart = difference(picture, capture_whole_screen());
    fmt::print("against whole: picture {} mean {:.6f} largest {}\n", differences.size(), apart.mean, apart.largest);
    differences.push_back(apart.largest > 0 ? std::move(apart.picture) : Image(picture.width, picture.height, {}));
    return picture;
}

// Does nothing if the clock is already there, so times should be given in rising order: after 0.5,
// asking for 0.2 shows the world as it stands at 0.5.
void run_until(double seconds) {
    while (Clock::now() < seconds) world().step();
}

// The prefix decides how a subject is read, and the name is what follows the first slash:
// "templates/developer/studio" loads "developer/studio". Anything without either prefix is parsed
// as YAML, mistyped prefixes included.
Ref<Object> place(const std::string& subject) {
    if (subject.starts_with("templates/")) return instantiate(Template::load(subject.substr(subject.find('/') + 1)));
    if (!subject.starts_with("models/")) return instantiate(Template::from_data(parse_yaml(subject)));
    const Ref<Object> object = create_object(subject);
    object->add<MeshRenderer>()->mesh = Mesh::from_data(subject.substr(subject.find('/') + 1));
    return object;
}

Bounds bounds_of(const Object& subject) {
    std::optional<Bounds> all;
    for (const auto& renderer : subject.get_all_in_children<Renderer>()) {
        // The first enabled renderer supplies the starting box. Starting from a box at the origin
        // would stretch the result for a subject that stands elsewhere. With no enabled renderer,
        // the caller still gets a box that has a size.
        if (renderer->enabled()) (all ? *all : all.emplace(renderer->bounds())).encapsulate(renderer->bounds());
    }
    return all.value_or(Bounds{{}, Vec3::one});
}

/// The subject under the studio's light, from each side asked for.
void shoot_in_studio(const std::string& subject, const Options& options, std::vector<Image>& pictures) {
    // The clock starts again and a new World is made for each subject, so `times` count from 0 and
    // no subject shows up in another's pictures.
    Clock::start_virtual(0);
    World studio_world;
    const Ref<Object> object = place(subject);
    const Ref<Object> studio = instantiate(Template::load("developer/studio"));
    for (const float time : options.times) {
        run_until(time);
        const Bounds bounds = bounds_of(*object);
        // Half the diagonal of the box: extents of 1, 2 and 2 give a radius of 3, so near is 3,
        // far is 60 and the shadow radius 6. The lower limit keeps the scale and the near plane
        // above zero for a subject without size.
        const float radius = std::max(length(bounds.extents()), 0.01f);
        studio->set_position(bounds.center);
        studio->set_local_scale(Vec3::one * radius);
        // Placed after the studio is moved and scaled, since that carries its parts along. The
        // floor touches the underside of the box: a centre at height 2 with a vertical extent of 2
        // puts it at 0.
        studio->find("Floor")->set_position(bounds.center + Vec3::down * bounds.extents().y);
        const Ref<Camera> camera = studio->get_in_children<Camera>();
        camera->near = radius;
        camera->far = radius * 20;
        studio->get_in_children<Light>()->shadow_radius = radius * 2;
        for (const float yaw : options.yaws) {
            // The studio turns, not the subject, so the light, being part of the studio, stays on
            // the same side of the camera in each view.
            studio->set_euler({0, yaw, 0});
            studio->find("Boom")->set_local_euler({options.pitch, 0, 0});
            pictures.push_back(capture(options));
        }
        fmt::print("{}: {} triangles in {} draws, from {} to {}\n", subject, render_stats().triangles - 2,
                   render_stats().draws - 1, Value(bounds.min()).to_string(), Value(bounds.max()).to_string());
    }
}

void set_up_scenes(const Options& options) {
    for (const std::string& scene : options.scenes) load_scene(scene, LoadMode::additive);
    for (const std::string& subject : options.subjects) place(subject);
    // Checked after both loops, since a scene or a subject can bring the main camera. A camera
    // given on the command line still replaces it.
    if (Camera::main() && options.camera.empty()) return;
    // Cameras with a target of their own stay on. The others go off, so that they don't compete
    // with Eye for the screen.
    for (const auto& camera : find_components<Camera>()) camera->set_enabled(camera->target != nullptr);
    const auto n = options.camera.empty() ? std::vector<float>{0, 15, -24, 15, 0, 42} : options.camera;
    const Ref<Object> eye = create_object("Eye");
    eye->set_pose({n[0], n[1], n[2]}, Quat::from_euler(n[3], n[4], 0));
    eye->add<Camera>()->field_of_view = n[5];
}

Image contact_sheet(const std::vector<Image>& pictures, int most_columns) {
    // Needs at least one picture: with none, `columns` would be 0 and the next line would divide
    // by it.
    const int count = static_cast<int>(pictures.size()), columns = std::min(count, most_columns);
    // Rounds up, so 7 pictures in 3 columns take 3 rows. The first picture's size stands for all,
    // as the screen size is set once for a run.
    const int rows = (count + columns - 1) / columns, width = pictures[0].width, height = pictures[0].height;
    Image sheet(columns * width, rows * height);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < height; ++y) {
            // The first row of pictures goes to the highest y. With 7 pictures of 480 by 480 in 3
            // columns, picture 0 starts at x 0, y 960, and picture 4 at x 480, y 480.
            std::copy_n(&pictures[i].pixels[static_cast<std::size_t>(y) * width], width,
                        &sheet.at(i % columns * width, (rows - 1 - i / columns) * height + y));
        }
    }
    return sheet;
}

bool film(const Options& options) {
    Clock::set_frame_rate(options.frame_rate);
    for (int frame = 0; frame < options.frames; ++frame) {
        world().step();
        const std::string path = fmt::format("{}/{:04}.png", options.output, frame);
        if (!write_file(path, capture(options).to_png())) return false;
    }
    return true;
}

bool look(const Options& options) {
    const std::vector<int> usual_size = options.scenes.empty() ? std::vector{480, 480} : std::vector{1280, 720};
    const std::vector<int>& size = options.size.empty() ? usual_size : options.size;
    Screen::set_size(size[0], size[1]);
    render_settings().scene_scale = options.scale;

    std::vector<Image> pictures;
    if (options.scenes.empty()) {
        for (const std::string& subject : options.subjects) shoot_in_studio(subject, options, pictures);
    } else {
        Clock::start_virtual(0);
        World scene_world;
        set_up_scenes(options);
        // A film writes its frames as separate files and leaves here, so `times` plays no part and
        // no contact sheet or difference picture is written.
        if (options.frames > 0) return film(options);
        world().step();
        for (const float time : options.times) {
            run_until(time);
            pictures.push_back(capture(options));
            fmt::print("{} triangles in {} draws\n", render_stats().triangles, render_stats().draws);
        }
    }
    // The test for no pictures has to come first, as contact_sheet() can't take an empty list.
    if (pictures.empty() || !write_file(options.output, contact_sheet(pictures, options.columns).to_png()))
        return false;
    // Also true for an empty list, so a run without --against-whole ends here.
    const bool all_same = std::all_of(differences.begin(), differences.end(), [](const Image& each) {
        return std::all_of(each.pixels.begin(), each.pixels.end(), [](Rgba8 pixel) { return pixel == Rgba8{}; });
    });
    if (all_same) return true;
    const std::string path = std::filesystem::path(options.output).replace_extension().string() + "-difference.png";
    return write_file(path, contact_sheet(differences, options.columns).to_png());
}

}  // namespace

int main(int argc, char** argv) {
    engine::name_folders_for("nubo");
    Options options;
    CLI::App line("Draws models and templates in a studio, or scenes as they are, to a PNG file.");
    line.add_option("subjects", options.subjects, "models/NAME, templates/NAME, or an object in YAML");
    line.add_option("-o,--output", options.output, "The PNG file, or with --frames a folder")->capture_default_str();
    line.add_option("--scene", options.scenes, "Show the subjects in these scenes, where their files put them")
        ->delimiter(',');
    line.add_option("--size", options.size, "Of each picture, as WxH")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(16, 8192));
    line.add_option("--yaw", options.yaws, "The studio's views, in degrees")->delimiter(',')->capture_default_str();
    line.add_option("--pitch", options.pitch, "How far the studio's camera looks down")->capture_default_str();
    line.add_option("--camera", options.camera, "In a scene: x,y,z,pitch,yaw,fov. Otherwise its own, or the game's")
        ->delimiter(',')
        ->expected(6);
    line.add_option("--time", options.times, "Seconds to run before each picture, such as 0.2,0.5,1")->delimiter(',');
    line.add_option("--columns", options.columns, "Pictures in a row")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    line.add_option("--frames", options.frames, "Film this many frames of the scene");
    line.add_flag("--against-whole", options.against_whole,
                  "Also draw each picture whole, nothing kept, and give how far they differ");
    line.add_option("--scale", options.scale, "Draw the 3D picture at this share of the size, under a full-size UI")
        ->check(CLI::Range(0.25, 1.0));
    line.add_option("--fps", options.frame_rate, "Of the film")->check(CLI::Range(1, 120))->capture_default_str();
    // Each use takes one argument, which is split at its delimiter. Otherwise the subject in
    // "--yaw 0,90 models/NAME" would be taken for another angle.
    for (const char* list : {"--scene", "--size", "--yaw", "--camera", "--time"}) {
        line.get_option(list)->allow_extra_args(false);
    }
    if (const auto answered = engine::parse_command_line(line, argc, argv)) return *answered;

    try {
        // The run gets a temporary data folder, so it doesn't depend on saved data or change it.
        // The folder has to last until look() returns.
        const TemporaryFolder data;
        return !use_data_folder(data.path()) && look(options) ? 0 : 1;
    } catch (const std::exception& error) {
        log_error("{}", error.what());
        return 1;
    }
}
