#pragma once

#include <typeinfo>

#include "engine/scene/world.h"
#include "morlinx/core/log.h"
#include "morlinx/core/scene/destroy.h"
#include "morlinx/core/types/reflection.h"

namespace zun {

/// The base of a component of which there is one, which survives scene loads: `class Sounds : public
/// Singleton<Sounds>`. An override of on_create, on_start or on_destroy calls the one here.
template <class T>
class Singleton : public engine::Component {
public:
    static inline engine::Ref<T> _instance;

    static engine::Ref<T> instance() { return GetInstance(); }

    /// The registered one, else one found in the scenes, else a new one. Empty only while the app is quitting.
    static engine::Ref<T> GetInstance() {
        if (_instance || engine::world().shutting_down()) return _instance;

        const auto found = engine::find_components<T>();
        if (found.empty()) return create();
        _instance = found.front();
        if (found.size() > 1) {
            Log::Err(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
                "scene might fix it.");
        } else {
            Log::Info("[Singleton] Using instance already created: " + _instance->object().name());
        }
        return _instance;
    }

protected:
    void on_create() override {
        if (_instance && _instance.get() != this) Destroy(engine::Ref<engine::Component>(*this));
        GetInstance();
        engine::make_persistent(object());
    }

    void on_start() override {
        if (!_instance) return;
        for (const engine::Ref<T>& other : engine::find_components<T>()) {
            // A duplicate that shares the instance's object must not take that with it.
            if (&other->object() != &_instance->object()) Destroy(engine::Ref<engine::Object>(other->object()));
        }
    }

    /// A duplicate unregisters the instance too; the next access finds it again.
    void on_destroy() override { _instance = {}; }

private:
    static engine::Ref<T> create() {
        const std::string type = full_name(typeid(T));
        const auto holder = engine::create_object("(singleton) " + type);
        engine::make_persistent(*holder);
        holder->template add<T>([](T& component) { _instance = component; });
        Log::Info(fmt::format(
            "[Singleton] An instance of {} is needed in the scene, so '{}' was created to survive scene loads.", type,
            holder->name()));
        return _instance;
    }
};

}  // namespace zun
