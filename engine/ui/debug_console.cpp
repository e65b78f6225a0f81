/*
 * Draws an ImGui window from the type description of one object: a row for each field, then a
 * button for each method without parameters. Values are fetched as text or a flag in each frame,
 * and written back only when the tester confirms an entry.
 */
#include "engine/ui/debug_console.h"

#include <imgui.h>

#include "engine/base/yaml.h"
#include "engine/input/input.h"
#include "engine/render/gui.h"
#include "engine/scene/describe.h"

namespace engine::ui {
namespace {

/// None until the tester has entered a new value. All but flags are typed as they would be written in data.
std::optional<Value> edit(const std::string& name, const Value& value) {
    if (value.kind() == Value::Kind::boolean) {
        bool flag = value.as_bool();
        return ImGui::Checkbox(name.c_str(), &flag) ? std::optional<Value>(flag) : std::nullopt;
    }
    // Zero-filled, and at most 255 characters are copied in, so a zero is left to end the text; a
    // longer value is cut.
    std::array<char, 256> line{};
    value.to_string().copy(line.data(), line.size() - 1);
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    ImGui::SetNextItemWidth(160);
    // With EnterReturnsTrue this is true only in the frame in which Enter is pressed, so
    // half-typed text is never parsed.
    if (!ImGui::InputText(name.c_str(), line.data(), line.size(), flags)) return {};
    return parse_yaml(line.data(), name);
}

void show(const Field& field, void* address) {
    const Value value = field.get(address);
    if (!field.writable) {
        const std::string line = field.name + ": " + value.to_string();
        ImGui::TextUnformatted(line.c_str());
        return gui::note_last_widget(line);
    }
    const std::optional<Value> entered = edit(field.name, value);
    gui::note_last_widget(field.name);
    if (entered) field.set(address, *entered);
}

void show(const Method& method, void* address) {
    if (method.arity != 0) return;
    const bool clicked = ImGui::Button(method.name.c_str());
    // Noted before the call, while the button is still the last widget and even if the method
    // throws.
    gui::note_last_widget(method.name);
    if (clicked) method.call(address);
}

/// A mistyped value must not leave the window half drawn.
template <class Member>
void show_all(std::span<const Member> members, void* address) {
    for (const Member& member : members) {
        // Caught for each member by itself, so the members after a failing one are still shown.
        try {
            show(member, address);
        } catch (const std::exception& error) {
            log_warning("{}: {}", member.name, error.what());
        }
    }
}

}  // namespace

void DebugConsole::update() {
    if (Input::hot_key(Key::backquote)) open = !open;
}

void DebugConsole::on_gui() {
    if (!open || !options.type) return;
    ImGui::SetNextWindowPos({20, 20}, ImGuiCond_FirstUseEver);
    // Passing the flag adds a close button that clears it, just as the key does.
    if (ImGui::Begin(options.type->name().c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        show_all(options.type->fields(), options.address);
        ImGui::Separator();
        show_all(options.type->methods(), options.address);
    }
    // ImGui needs End after each Begin, even one that returned false for a collapsed window.
    ImGui::End();
}

void DebugConsole::describe(Describe<DebugConsole>& type) { type.field("open", &DebugConsole::open); }
ENGINE_TYPE(DebugConsole);

}  // namespace engine::ui
