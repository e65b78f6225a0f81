/*
 * Runs Dear ImGui on the engine's own input and painter. One font atlas and its texture are made
 * on first use and then shared. `run` feeds the input into ImGui's state, opens an ImGui frame,
 * lets the world's components add their controls and closes it; `paint` then turns the resulting
 * draw lists into triangles for the painter. ImGui counts y downwards from the top, the engine
 * upwards from the bottom, so positions are flipped on the way in and again on the way out.
 */
#include "engine/render/pipeline/gui_frame.h"

#include <imgui.h>

#include <algorithm>
#include <bit>

#include "engine/base/files.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/painter.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Glyphs are drawn at twice their usual size, so that large labels stay sharp.
constexpr float glyph_size = 26, text_size = 13;

struct Font {
    ImFontAtlas atlas;
    std::shared_ptr<Texture> texture;

    Font() {
        constexpr const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        ImFontConfig config;
        // `AddFontDefault` takes its size from here; the font file is given its size as an
        // argument.
        config.SizePixels = glyph_size;
        config.OversampleH = 1;
        file_exists(path) ? atlas.AddFontFromFileTTF(path, glyph_size, &config) : atlas.AddFontDefault(&config);

        unsigned char* coverage = nullptr;
        int width = 0, height = 0;
        atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
        texture = std::make_shared<Texture>(TextureSpec{width, height, PixelFormat::alpha8});
        std::copy_n(coverage, width * height, texture->edit_bytes().begin());
    }
};

Font& font() {
    static Font shared;
    return shared;
}

constexpr std::pair<ImGuiKey, Key> editing_keys[] = {
    {ImGuiKey_Tab, Key::tab},
    {ImGuiKey_LeftArrow, Key::left},
    {ImGuiKey_RightArrow, Key::right},
    {ImGuiKey_UpArrow, Key::up},
    {ImGuiKey_DownArrow, Key::down},
    {ImGuiKey_Home, Key::home},
    {ImGuiKey_End, Key::end},
    {ImGuiKey_Delete, Key::delete_},
    {ImGuiKey_Backspace, Key::backspace},
    {ImGuiKey_Enter, Key::enter},
    {ImGuiKey_Escape, Key::escape},
    {ImGuiKey_A, Key::a},
    {ImGuiKey_C, Key::c},
    {ImGuiKey_V, Key::v},
    {ImGuiKey_X, Key::x},
    {ImGuiKey_Z, Key::z},
};

void feed(ImGuiIO& io) {
    io.DisplaySize = {Screen::size().x, Screen::size().y};
    // ImGui needs time to pass between frames, so a delta of zero counts as a tenth of a
    // millisecond.
    io.DeltaTime = std::max(Clock::real_delta(), 1e-4f);
    const Pointer& pointer = Input::pointer();
    io.MousePos = {pointer.position.x, Screen::size().y - pointer.position.y};
    for (int button = 0; const Pointer::Button& state : pointer.buttons) io.MouseDown[button++] = state.held;
    io.MouseWheel = Input::wheel().y;
    // `KeysDown` is indexed by the engine's key numbers, which the constructor enters in `KeyMap`
    // for ImGui to look up.
    for (const auto [theirs, ours] : editing_keys) io.KeysDown[static_cast<int>(ours)] = Input::held(ours);
    io.KeyCtrl = Input::held(Key::control);
    io.KeyShift = Input::held(Key::shift);
    io.AddInputCharactersUTF8(Input::text().c_str());
}

}  // namespace

GuiFrame::GuiFrame() : context_(ImGui::CreateContext(&font().atlas)) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // Brings glyphs made at 26 back to text of 13, a scale of 0.5.
    io.FontGlobalScale = text_size / glyph_size;
    for (const auto [theirs, ours] : editing_keys) io.KeyMap[theirs] = static_cast<int>(ours);
    gui::begin_controls();
}

GuiFrame::~GuiFrame() { ImGui::DestroyContext(context_); }

void GuiFrame::run() {
    ImGuiIO& io = ImGui::GetIO();
    // `NewFrame` works out `WantTextInput` afresh, so the old value is read first and `Input` is
    // told only of a change.
    const bool was_typing = io.WantTextInput;
    feed(io);
    ImGui::NewFrame();
    if (io.WantTextInput != was_typing) Input::set_typing(io.WantTextInput);
    gui::begin_controls();
    world().run_gui();
    ImGui::Render();
}

void GuiFrame::paint(Painter& painter) const {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    const float top = painter.size().y;
    std::vector<Vertex2D> vertices;
    for (const ImDrawList* list : std::span(data->CmdLists, data->CmdListsCount)) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            vertices.clear();
            std::vector<std::uint32_t> triangles;
            // Vertices are written out once for each index rather than shared, so the triangles
            // simply count 0, 1, 2 and on.
            for (const ImDrawIdx index : std::span(list->IdxBuffer.Data + command.IdxOffset, command.ElemCount)) {
                const ImDrawVert& vertex = list->VtxBuffer[index];
                triangles.push_back(static_cast<std::uint32_t>(vertices.size()));
                vertices.push_back(
                    {{vertex.pos.x, top - vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, std::bit_cast<Rgba8>(vertex.col)});
            }
            const ImVec4 clip = command.ClipRect;
            // Flipping swaps the edges: on a screen 600 high, a clip from 100 to 150 below the top
            // runs from 450 to 500 above the bottom.
            painter.push_clip(Rect::from_min_max({clip.x, top - clip.w}, {clip.z, top - clip.y}));
            painter.draw(vertices, triangles, font().texture);
            painter.pop_clip();
        }
    }
}

}  // namespace engine
