#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/input/input.h"
#include "engine/render/gui.h"
#include "morlinx/media/editing/field.h"
#include "morlinx/media/textures/uniform.h"

namespace zun {

/// A cursor that lays controls of the immediate-mode GUI out in an area, for one call of `on_gui`. A control does not
/// move it: follow each with right() or ln(). Each returns its value as edited.
///
///     Edit e({10, 10, 300, 200});
///     speed = e.FloatField(speed, "Speed");
///     e.ln();
///     if (e.Button("Reset")) speed = 1;
class Edit {
public:
    /// A label and comma-separated extensions, for a file chooser.
    using Filter = std::span<const std::string_view>;

    static inline engine::gui::Style style;    ///< Of text fields, and for measuring.
    static inline engine::Vec2 spacing{3, 3};  ///< After a control, and between lines.
    static inline float LN = 20;               ///< The height of a line; 16 once initialised.
    static inline bool initialized = false;
    /// What is being typed into number fields and is not a number yet, by control number + 1.
    static inline std::unordered_map<int, std::string> numberFields;
    static inline std::string last_path = "Assets/";
    static constexpr std::array<std::string_view, 2> IMAGE_FILES{"Image files", "png,jpg,jpeg"};
    static constexpr std::array<std::string_view, 2> DPU_FILES{"DPU files", "dpu,xgl,txt"};

    engine::Rect cv;  ///< The whole area.
    engine::Rect c;   ///< The next control. A width below 1 reaches the right edge; a height below 1 is a line.
    engine::Rect l;   ///< The last control.

    explicit Edit(engine::Rect a);
    static void Initialize();
    static void print(std::string_view message);

    void space(float x = 0, float y = 10);
    /// Starts a line `n` times the last control's height further down. Returns the height that is left.
    float ln(float n = 1);
    /// As ln, starting at `xx`.
    void xln(float xx, float n = 1);
    /// Moves on by `x`, or past the last control when that is negative. Returns the width that is left.
    float right(float x = -1);
    /// Asks for the size of the next control.
    void size(float w, float h = -1);
    /// Takes the place of a control without drawing one.
    engine::Rect Reserve(float w = -1, float h = -1);
    /// Where the next control would go, right of its label if it has one. The size asked for stays.
    engine::Rect NextControlArea(std::string_view lab = {});

    /// The area, grown to hold the last control.
    engine::Rect Size() const;
    /// The area from its start to the far corner of the last control.
    engine::Rect LastSize() const;
    static engine::Vec2 SizeOf(std::string_view text);
    /// When wrapped to the width of the area.
    float HeightOf(std::string_view text) const;

    /// Names the next control.
    static void name(std::string n);
    /// Whether control + `k0` has just been released in the control of that name.
    static bool ctrl(engine::Key k0, std::string_view n);

    /// Returns the width of the text.
    float Label(std::string_view s);
    std::string TextField(std::string s, std::string_view lab = {});
    /// Two lines high, unless a height was asked for.
    std::string TextArea(std::string s);
    bool Button(std::string_view lab, int opts = 0);
    bool Toggle(bool v, std::string_view lab, int opts = 0);

    /// What is typed stays while it is not a number, and the value is 0 meanwhile. A key that cannot lead to a number
    /// is undone.
    float FloatField(float value, std::string_view lab = {}, int gridcell = 0);
    int IntField(int value, std::string_view lab = {}, int gridcell = 0);

    /// A text field and a "..." button.
    std::string FilePathField(std::string s, std::string_view lab = {}, std::string_view tit = "Select File",
                              Filter flt = {});
    std::string FolderPathField(std::string s, std::string_view lab = {}, std::string_view tit = "Select Folder",
                                Filter flt = {});
    /// There is no chooser: these return `path` as it is.
    static std::string SelectFile(std::string_view title, std::string path, Filter flt);
    static std::string SelectFolder(std::string_view title, std::string path, Filter flt = {});

    /// Edits a Float or a Vector3, and draws nothing for other kinds.
    Value ValueField(Value e, Field::Type t);
    /// A row or grid of numbers, with their count first where that can vary. References draw nothing.
    Uniform::Value UniformValueField(Uniform::Value u, Uniform::Type t);
    /// Its type and name, then its value.
    void UniformField(Uniform& u);

private:
    /// Sets `l` to the next control's rectangle, and forgets the size that was asked for.
    engine::Rect take(float automatic_height);
    bool path_field(std::string& s, std::string_view lab);
    int count_field(int count, int most);
};

}  // namespace zun
