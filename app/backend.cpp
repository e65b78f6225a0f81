/*
 * Works out which servers and credentials the hub is to use, and later writes them into it. The
 * constructor takes the server option first and then lets the configuration file override parts of
 * it, while configure copies what was gathered. An empty string means "not given" throughout, and
 * leaves the hub's own value standing.
 */
#include "app/backend.h"

#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "simulator/server/server.h"
#include "vexo/hub/nubo.h"

namespace app {

Backend::Backend(const Options& options) {
    if (options.server == "local")
        stand_in_ = std::make_unique<sim::Server>(engine::data_folder() + "/stand_in_server");
    if (!options.server.empty()) {
        // Both services start from one origin, and the file may move the consent service
        // elsewhere. With http and the host box:8080, version_url_ becomes that origin followed by
        // /version.json. This has to precede read_config, which looks at backend_.host.
        backend_ = consent_ = origin_of(stand_in_ ? stand_in_->url() : options.server);
        version_url_ = backend_.scheme + backend_.host + "/version.json";
    }
    if (!options.config.empty()) read_config(options.config);
}

// Defined here because the header only declares sim::Server, and unique_ptr needs the complete
// type to delete it.
Backend::~Backend() = default;

// Splits an address into scheme and host, port included. One closing slash is dropped, so
// "box:8080/" after the scheme gives "box:8080", while a second slash, a path, a query or a user
// name makes it throw.
Backend::Origin Backend::origin_of(const std::string& url) {
    for (const std::string scheme : {"http://", "https://"}) {
        if (!url.starts_with(scheme)) continue;
        std::string host = url.substr(scheme.size());
        if (host.ends_with('/')) host.pop_back();
        if (!host.empty() && host.find_first_of("/?#@ ") == std::string::npos) return {scheme, host};
    }
    throw std::invalid_argument("'" + url +
                                "' is no server's address: give a scheme and a host, such as http://127.0.0.1:8080");
}

void Backend::read_config(const std::string& path) {
    const engine::Value config = engine::read_yaml(path);
    // ble_write_characteristic is listed although nothing here takes it: board_link.cpp reads it
    // from the same file.
    config.allow_keys({"consent_server", "version_check_url", "appId", "clientId", "apiKey", "forced_sig",
                       "ios_store_url", "android_store_url", "debug_console", "ble_write_characteristic"});
    debug_console_ = config.find("debug_console") && config["debug_console"].as_bool();
    const auto take = [&](std::string_view key, std::string& setting) {
        if (!config[key].is_none()) setting = config[key].as_text();
    };
    // The credentials and store addresses are taken even when offline; the two server addresses
    // further down depend on a server having been named.
    take("appId", app_id_);
    take("clientId", client_id_);
    take("apiKey", api_key_);
    take("forced_sig", forced_sig_);
    take("ios_store_url", ios_store_url_);
    take("android_store_url", android_store_url_);

    // Offline, or with the stand-in inside, nobody else is contacted.
    if (backend_.host.empty() || stand_in_) return;
    take("version_check_url", version_url_);
    if (const engine::Value* address = config.find("consent_server")) {
        try {
            consent_ = origin_of(address->as_text());
        } catch (const std::invalid_argument& problem) {
            address->fail(problem.what());
        }
    }
}

void Backend::configure(vexo::Nubo& hub) const {
    const auto give = [](std::string& setting, const std::string& value) {
        if (!value.empty()) setting = value;
    };
    give(hub.fields().httprotocol, backend_.scheme);
    give(hub.fields().rest_server_address, backend_.host);
    // The consent address is static in KWS, whereas the backend's own address belongs to this
    // hub's fields.
    give(vexo::KWS::http_protocol, consent_.scheme);
    give(vexo::KWS::rest_server_address, consent_.host);
    give(hub.version_check().version_check_url, version_url_);
    give(hub.kws().appId, app_id_);
    give(hub.kws().clientId, client_id_);
    give(hub.kws().apiKey, api_key_);
    give(hub.fields().forced_sig, forced_sig_);
    give(hub.version_check().ios_store_url, ios_store_url_);
    give(hub.version_check().android_store_url, android_store_url_);
}

}  // namespace app
