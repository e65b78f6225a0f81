#pragma once

#include "engine/render/renderer.h"
#include "sdk/input/nubo_input.h"

namespace nubo {

/// Shows on a model of the board what the `NuboInput` on its object reads: keys sink and light up, and the pad lights
/// up for any direction. Each of the four parts needs a renderer.
///
///     TestButtons: {DPAD: Pad, Home_btn: Home, Cross_btn: Cross, Circle_btn: Circle}
class TestButtons : public engine::Component {
public:
    engine::Ref<engine::Object> DPAD, Home_btn, Cross_btn, Circle_btn;

    static void describe(engine::Describe<TestButtons>& type);

private:
    struct Key {
        NuboButtons button;
        engine::Ref<engine::Renderer> renderer;
        engine::Vec3 released_position;
    };

    void on_start() override;
    void update() override;
    void show(const Key& key, bool pressed) const;

    static constexpr engine::Color _pressedColor{0, 0.5f, 1};

    std::vector<Key> keys_;
    engine::Ref<engine::Renderer> _dpadRenderer;
    engine::Color _releasedColor;  ///< That of the Home key at the start.
    engine::Ref<NuboInput> _nuboInput;
};

}  // namespace nubo
