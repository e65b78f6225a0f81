#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>

#include "engine/base/clock.h"
#include "engine/scene/codec.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct KeyState : Pointer::Button {
    bool repeated = false;
};

/// False when the button has changed in this frame already.
bool change(Pointer::Button& button, bool down) {
    if (button.held == down) return true;
    if (button.pressed || button.released) return false;
    button = {.held = down, .pressed = down, .released = !down};
    return true;
}

bool has_changed(const Pointer& pointer) {
    return std::ranges::any_of(pointer.buttons, [](const auto& button) { return button.pressed || button.released; });
}

class InputState : public System {
public:
    std::array<KeyState, static_cast<int>(Key::count)> keys;
    std::vector<Pointer> pointers{1};
    std::string text;
    Vec2 wheel;
    bool typing = false, multi_touch = true, any_fed = false;
    /// Each applies one event, or returns false to wait for the next frame with all that follow it.
    std::deque<std::function<bool()>> fed;

    /// Null for a finger that does not count.
    Pointer* pointer(int id) {
        if (id != 0 && !multi_touch) return nullptr;
        const auto found = std::ranges::find(pointers, id, &Pointer::id);
        return found != pointers.end() ? &*found : &pointers.emplace_back(Pointer{.id = id});
    }

private:
    void read_input() override {
        for (KeyState& key : keys) key = {{.held = key.held}};
        std::erase_if(pointers, [](const Pointer& pointer) { return pointer.id != 0 && !pointer.button().held; });
        for (Pointer& pointer : pointers) {
            pointer.motion = {};
            for (Pointer::Button& button : pointer.buttons) button = {.held = button.held};
        }
        text.clear();
        wheel = {};
        any_fed = !fed.empty();
        if (any_fed) Clock::stir();
        while (!fed.empty() && fed.front()()) fed.pop_front();
    }
};

InputState& state() { return world().system<InputState>(); }
KeyState& state_of(Key key) { return state().keys.at(static_cast<std::size_t>(key)); }

}  // namespace

std::optional<Key> find_key(std::string_view name) {
    std::string wanted = name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])) ? "digit" : "";
    for (const unsigned char letter : name) wanted += static_cast<char>(std::tolower(letter));
    for (int key = 0; key < static_cast<int>(Key::count); ++key) {
        if (encode(Key(key)).as_text() == wanted) return Key(key);
    }
    return std::nullopt;
}

bool Input::held(Key key) { return state_of(key).held; }
bool Input::pressed(Key key) { return state_of(key).pressed; }
bool Input::released(Key key) { return state_of(key).released; }
bool Input::repeated(Key key) { return state_of(key).repeated; }
const std::string& Input::text() { return state().text; }
bool Input::typing() { return state().typing; }
void Input::set_typing(bool typing) { state().typing = typing; }
const Pointer& Input::pointer() { return state().pointers.front(); }
std::span<const Pointer> Input::pointers() { return state().pointers; }
Vec2 Input::wheel() { return state().wheel; }
bool Input::any_fed() { return state().any_fed; }
bool Input::multi_touch() { return state().multi_touch; }
void Input::set_multi_touch(bool enabled) { state().multi_touch = enabled; }

void Input::feed_key(Key key, bool down) {
    state().fed.push_back([=] {
        if (!change(state_of(key), down)) return false;
        state_of(key).repeated |= down;
        return true;
    });
}

void Input::feed_text(std::string text) {
    state().fed.push_back([text = std::move(text)] {
        state().text += text;
        return true;
    });
}

void Input::feed_motion(int pointer_id, Vec2 position) {
    state().fed.push_back([=] {
        Pointer* pointer = state().pointer(pointer_id);
        if (!pointer) return true;
        // A press or release counts where it happened.
        if (has_changed(*pointer)) return false;
        if (pointer_id == 0 || pointer->button().held) pointer->motion += position - pointer->position;
        pointer->position = position;
        return true;
    });
}

void Input::feed_button(int pointer_id, PointerButton button, bool down) {
    state().fed.push_back([=] {
        Pointer* pointer = state().pointer(pointer_id);
        if (!pointer) return true;
        Pointer::Button& changing = pointer->buttons[static_cast<int>(button)];
        // A move made while held is seen while held, even when a slow frame gathered it with the release: a flick
        // would otherwise be no drag at all.
        if (!down && changing.held && pointer->motion != Vec2{}) return false;
        return change(changing, down);
    });
}

void Input::feed_wheel(Vec2 notches) {
    state().fed.push_back([=] {
        state().wheel += notches;
        return true;
    });
}

}  // namespace engine
