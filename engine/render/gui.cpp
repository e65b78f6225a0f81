/*
 * Draws labels and boxes into ImGui's background list, behind its windows, while buttons, toggles
 * and text fields each get a small window and so lie above them. Labels, boxes and controls are
 * recorded with their rectangles in one shared state, which begin_controls starts afresh for a
 * frame. Control numbers restart there too, so ImGui recognises a control from one frame to the
 * next only if the same controls came before it.
 */
#include "engine/render/gui.h"

#include <fmt/core.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <bit>
#include <cfloat>
#include <stdexcept>
#include <utility>

#include "engine/render/pipeline/gui_frame.h"

namespace engine::gui {
namespace {

// next_name is used up by the next control of any kind. focused is written by a text field while
// it has the keyboard, so it is not known until that field has been drawn.
struct Controls {
    int next_id = 0;
    std::string next_name, focused, focused_before;
    std::vector<Shown> shown;
};
Controls controls;

ImVec2 to_imgui(Vec2 v) { return {v.x, v.y}; }

void require_frame() {
    if (!GImGui || !GImGui->WithinFrameScope) throw std::logic_error("the GUI can be drawn only from on_gui");
}

// Cuts each tag and searches on from the same place: "a<b>x</b>" becomes "ax</b>" and then "ax". A
// "<" that is never closed stays in the text.
std::string visible_text(std::string_view text, const Style& style) {
    std::string result(text);
    for (std::size_t open = 0; style.rich_text && (open = result.find('<', open)) != result.npos;) {
        const std::size_t close = result.find('>', open);
        if (close == result.npos) break;
        result.erase(open, close + 1 - open);
    }
    return result;
}

/// Each control has an invisible window of its own, so that only its rectangle catches the pointer.
class Control {
public:
    Control(Rect rect, std::string_view text) : name(std::exchange(controls.next_name, {})) {
        require_frame();
        controls.shown.push_back({rect, std::string(text), true});
        ImGui::SetNextWindowPos(to_imgui(rect.min()));
        ImGui::SetNextWindowSize(to_imgui(rect.size()));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        // ImGui's default minimum would widen the window of a small control, which would then
        // catch the pointer outside its rectangle.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        // Centres one line of text vertically: at a font size of 13, a height of 21 gives a
        // padding of 4, and a height of 40 is held to 6.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {3, clamp((rect.height - ImGui::GetFontSize()) / 2, 0, 6)});
        ImGui::Begin(fmt::format("##control {}", controls.next_id++).c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoFocusOnAppearing);
    }
    // End is due whatever Begin returned, and the count must match the four pushes in the
    // constructor.
    ~Control() {
        ImGui::End();
        ImGui::PopStyleVar(4);
    }
    Control(const Control&) = delete;

    const std::string name;
};

/// ImGui edits a copy of the text while a field has the keyboard; here the caller's text has the last word.
void impose(const std::string& text, ImGuiInputTextState& state) {
    // UTF-8 never has fewer bytes than characters, so the byte count plus a terminator is room
    // enough. The caret is clamped last, since the new text may be shorter than the one it stood
    // in.
    state.TextW.resize(std::max(state.TextW.Size, static_cast<int>(text.size()) + 1));
    state.CurLenW = ImTextStrFromUtf8(state.TextW.Data, state.TextW.Size, text.c_str(), nullptr);
    state.CurLenA = static_cast<int>(text.size());
    state.CursorClamp();
}

std::string edit_text(Rect rect, std::string text, bool multiline, Align align) {
    constexpr std::size_t room_to_type = 1024;
    constexpr const char* id = "##text";
    const Control control(rect, text);
    if (ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetID(id))) impose(text, *state);

    // The 6 is the padding of 3 on both sides. In a width of 106, text 40 wide leaves 60: centred
    // text moves by 30, right-aligned text by 60, and the field being edited not at all. This
    // changes the style itself, which the control's destructor puts back.
    const float spare = std::max(rect.width - measure(text).x - 6, 0.f);
    ImGui::GetStyle().FramePadding.x +=
        spare * static_cast<float>(align) / 2 * (ImGui::GetActiveID() != ImGui::GetID(id));
    // ImGui edits in place and cannot grow the string, so it gets spare zeros to type into, and
    // the text is cut at the first zero afterwards.
    text.resize(text.size() + room_to_type);
    ImGui::SetNextItemWidth(rect.width);
    if (multiline)
        ImGui::InputTextMultiline(id, text.data(), text.size(), to_imgui(rect.size()));
    else
        ImGui::InputText(id, text.data(), text.size());
    if (ImGui::IsItemActive()) controls.focused = control.name;
    text.resize(text.find('\0'));
    return text;
}

}  // namespace

// The right side is built before the assignment, so the last frame's focus survives while
// everything else is emptied.
void begin_controls() { controls = {.focused_before = controls.focused}; }

void label(Rect rect, std::string_view marked_up, const Style& style) {
    require_frame();
    const std::string text = visible_text(marked_up, style);
    // Align counts 0, 1, 2, so half of it is the share of the spare width to the left of the text:
    // none, half or all.
    const Vec2 spare = rect.size() - measure(marked_up, rect.width, style);
    const Vec2 at = rect.min() + spare * Vec2{static_cast<float>(style.align) / 2, style.middle ? 0.5f : 0};
    ImGui::GetBackgroundDrawList()->AddText(ImGui::GetFont(), style.font_size, to_imgui(at),
                                            std::bit_cast<ImU32>(to_rgba8(style.color)), text.c_str(), nullptr,
                                            rect.width);
    controls.shown.push_back({rect, text});
}

void box(Rect rect, std::string_view title) {
    require_frame();
    ImGui::GetBackgroundDrawList()->AddRectFilled(to_imgui(rect.min()), to_imgui(rect.max()), IM_COL32(0, 0, 0, 150),
                                                  4);
    label({rect.x, rect.y + 3, rect.width, rect.height - 3}, title, {.align = Align::center});
}

bool button(Rect rect, std::string_view text) {
    const Control control(rect, text);
    // ImGui makes the identity only from "###" onwards, so a caption may change, even during a
    // click, without it becoming another button.
    return ImGui::Button(fmt::format("{}###button", text).c_str(), to_imgui(rect.size()));
}

bool toggle(Rect rect, bool on, std::string_view text) {
    const Control control(rect, text);
    ImGui::Checkbox(fmt::format("{}###toggle", text).c_str(), &on);
    return on;
}

std::string text_field(Rect rect, std::string text, Align align) {
    return edit_text(rect, std::move(text), false, align);
}

std::string text_area(Rect rect, std::string text) { return edit_text(rect, std::move(text), true, Align::left); }

Vec2 measure(std::string_view text, float wrap_width, const Style& style) {
    if (!GImGui) throw std::logic_error("text can be measured only once rendering has started");
    const ImVec2 size = ImGui::GetIO().Fonts->Fonts[0]->CalcTextSizeA(style.font_size, FLT_MAX, wrap_width,
                                                                      visible_text(text, style).c_str());
    return {size.x, size.y};
}

int next_control_id() { return controls.next_id; }
void name_next_control(std::string name) { controls.next_name = std::move(name); }
// Until a named field reports the keyboard in this frame, the last frame's answer stands, so code
// that runs before the field is drawn can ask too.
const std::string& focused_control() { return controls.focused.empty() ? controls.focused_before : controls.focused; }
bool wants_pointer() { return GImGui && ImGui::GetIO().WantCaptureMouse; }
bool wants_keyboard() { return GImGui && ImGui::GetIO().WantCaptureKeyboard; }
const std::vector<Shown>& shown() { return controls.shown; }

void note_last_widget(std::string_view text) {
    const ImVec2 low = ImGui::GetItemRectMin(), high = ImGui::GetItemRectMax();
    controls.shown.push_back({Rect::from_min_max({low.x, low.y}, {high.x, high.y}), std::string(text), true});
}

}  // namespace engine::gui
