#pragma once

#include <optional>

#include "app/backend.h"
#include "app/data_folder.h"
#include "app/options.h"
#include "engine/scene/world.h"

namespace app {

/// The whole app, put together as the options say: the one place that knows which devices are real.
class Application {
public:
    /// Start the clock first. Loads the first scene, and runs no frame. Throws when it cannot start.
    explicit Application(Options options);

    const Options& options() const { return options_; }
    engine::World& world() { return world_; }
    const Backend& backend() const { return backend_; }

private:
    void attach_devices();
    void load_first_scene();

    Options options_;
    DataFolder data_folder_;
    // What stands in for the outside world goes here, so that it outlasts the world.
    Backend backend_{options_};
    engine::World world_;
    engine::Subscription browser_, sharing_;
};

}  // namespace app
