#pragma once

struct ImGuiContext;

namespace engine {

class Painter;

/// Dear ImGui's context: fed from `Input`, filled by the components' `on_gui`, and drawn by the painter.
class GuiFrame {
public:
    GuiFrame();
    ~GuiFrame();
    GuiFrame(const GuiFrame&) = delete;

    void run();
    /// What the latest `run` made.
    void paint(Painter& painter) const;

private:
    ImGuiContext* context_;
};

namespace gui {
/// Starts the numbering of controls again.
void begin_controls();
}  // namespace gui

}  // namespace engine
