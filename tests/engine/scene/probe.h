/*
 * Records which lifecycle callbacks objects receive, and in what order: the overrides other than
 * `update` append "name.what" to one static string, and `read_diary` hands it over and empties it.
 * A test reads once to drop what its setup noted, acts, then reads again.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

/// Notes its callbacks in a diary that all probes share.
class Probe : public Component {
public:
    // `default` is a keyword, hence the underscore; YAML writes plain `default`.
    enum class Mood { calm, cross, default_ };
    struct Limits {
        int shots = 3, seconds = 30;
        static void describe(Describe<Limits>& type);
    };

    bool shy = false;  ///< Deactivates its object when enabled.
    Mood mood = Mood::calm;
    Limits limits;
    std::vector<Ref<Probe>> friends;
    Ref<Object> target;
    Event<int> on_poke;
    std::function<void()> each_update;

    static void describe(Describe<Probe>& type);
    /// Empties the diary.
    static std::string read_diary() { return std::exchange(diary_, {}); }

    void note(const std::string& what) { diary_ += (diary_.empty() ? "" : " ") + object().name() + '.' + what; }

private:
    void on_loaded() override { note("loaded"); }
    void on_create() override { note("create"); }
    void on_enable() override {
        note("enable");
        if (shy) object().set_active(false);
    }
    void on_start() override { note("start"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_reparented() override { note("reparented"); }
    void update() override {
        // Calling an empty std::function would throw.
        if (each_update) each_update();
    }

    static inline std::string diary_;
};

}  // namespace engine
