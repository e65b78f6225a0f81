#pragma once

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "tests/support/world_test.h"

/// A screen of 1440 x 1080, on which a canvas unit is a pixel.
class UiTest : public support::WorldTest {
protected:
    static constexpr engine::Vec2 middle{720, 540};

    UiTest() { engine::Screen::set_size(1440, 1080); }

    /// A canvas with these children, given as a YAML map.
    void show(std::string_view children) {
        canvas = spawn(fmt::format("{{Box: {{}}, Canvas: {{}}, children: {{{}}}}}", children));
        step();
    }
    template <class T>
    T& the(std::string_view name) const {
        return *canvas->find_descendant(name)->get<T>();
    }

    /// Positions count from the middle of the screen.
    void move_to(engine::Vec2 position) {
        engine::Input::feed_motion(0, middle + position);
        step();
    }
    void set_button(bool down, int finger = 0) {
        engine::Input::feed_button(finger, engine::PointerButton::left, down);
        step();
    }
    void tap(engine::Vec2 position) {
        move_to(position);
        set_button(true);
        set_button(false);
    }
    void press(engine::Key key) {
        for (const bool down : {true, false}) {
            engine::Input::feed_key(key, down);
            step();
        }
    }

    engine::Ref<engine::Object> canvas;
};
