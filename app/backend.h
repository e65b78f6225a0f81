#pragma once

#include <memory>
#include <string>

#include "app/options.h"

namespace sim {
class Server;
}
namespace vexo {
class Nubo;
}

namespace app {

/// What `--server` and `--config` say: whom the hub talks to, and with which credentials. See docs/hub.md.
class Backend {
public:
    /// Starts the stand-in for `--server local`, so settle the data folder first. Throws for a bad address or file.
    explicit Backend(const Options& options);
    ~Backend();

    /// Before the hub's first frame.
    void configure(vexo::Nubo& hub) const;
    /// Null unless it runs inside this process.
    sim::Server* stand_in() const { return stand_in_.get(); }
    /// The configuration asks for the testers' console.
    bool debug_console() const { return debug_console_; }

private:
    struct Origin {
        std::string scheme;  ///< With its "://".
        std::string host;
    };

    static Origin origin_of(const std::string& url);
    void read_config(const std::string& path);

    std::unique_ptr<sim::Server> stand_in_;
    Origin backend_, consent_;  ///< Without hosts the app is offline.
    std::string version_url_;
    std::string app_id_, client_id_, api_key_, forced_sig_, ios_store_url_, android_store_url_;
    bool debug_console_ = false;
};

}  // namespace app
