/*
 * Works out from the shown graphics what a player can see, read and touch. Most functions walk the
 * UI stage once per call and depend on its going from back to front: each graphic is judged
 * against those gathered before it, and a large touchable one sets all of these apart. Scripts get
 * at the results through the properties of `Screen`, while the touch commands turn a label or a
 * name into a point that the event system confirms. Between calls nothing is kept but the list of
 * translation tables.
 */
#include "app/play/screen_reader.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/stage.h"
#include "engine/ui/text.h"
#include "game/flow/levels/level.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/localization/localization.h"

namespace app {
namespace {

using engine::Vec2;
namespace ui = engine::ui;

/// What is fainter than this neither shows nor hides anything.
constexpr float least_alpha = 0.2f;
/// Something touchable over more of the screen than this, such as a dialog's dimmer, is a veil, not a cover.
constexpr float veil_share = 0.5f;

// The smallest rectangle around both. An empty one counts as a point, so corners can be added one
// by one: a point at 10,40 and one at 30,20 span x 10 to 30 and y 20 to 40.
engine::Rect span_of(engine::Rect a, engine::Rect b) {
    return engine::Rect::from_min_max({std::min(a.x, b.x), std::min(a.y, b.y)},
                                      {std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)});
}

/// The controls, with or without a text, that something touchable in front of them hides in part. What lies behind a
/// veil is out of play, and so out of the list.
std::vector<std::string> covered_controls() {
    // One entry for each control, however many graphics it has. Its rectangle grows with each of
    // them.
    struct Seen {
        engine::Ref<ui::Control> control;
        engine::Rect rect;
        bool covered = false;
    };
    std::vector<Seen> seen;
    const Vec2 screen = engine::Screen::size();
    ui::stage().for_each_shown([&](const ui::Shown& shown) {
        const engine::Rect rect = shown.visible_rect();
        // The graphic's own colour is left out of this test, unlike in the other walks, so a
        // graphic with a transparent colour can still cover a control.
        if (shown.alpha < least_alpha || rect.width <= 0 || rect.height <= 0) return;
        const engine::Object& object = shown.graphic.object();
        // On a screen of 1000 by 800 this begins at 400,000 square pixels. What was gathered so
        // far lies behind the veil and is dropped, and the veil's own control is not listed
        // either.
        if (shown.touchable && rect.width * rect.height >= veil_share * screen.x * screen.y) {
            seen.clear();
            return;
        }
        if (shown.touchable) {
            for (Seen& behind : seen) {
                // A control's own picture or caption lies within its object and must not count as
                // covering it.
                if (!object.is_within(behind.control->object()) && rect.overlaps(behind.rect)) behind.covered = true;
            }
        }
        const engine::Ref<ui::Control> control = object.get_in_parents<ui::Control>();
        if (!control || !control->enabled()) return;
        const auto known = std::ranges::find(seen, control, &Seen::control);
        if (known == seen.end()) {
            seen.push_back({control, rect});
        } else {
            // The span also takes in the gaps between the control's graphics, so something in such
            // a gap counts as covering it.
            known->rect = span_of(known->rect, rect);
        }
    });
    std::vector<std::string> covered;
    for (const Seen& behind : seen) {
        if (behind.covered) covered.push_back(behind.control->object().path());
    }
    return covered;
}

/// Where each piece of the level in play, the board and the catapult included, shows on the screen.
std::vector<engine::Rect> level_on_screen() {
    std::vector<engine::Rect> pieces;
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    const engine::Ref<game::Level> level = game::LevelManager::GetCurrentLevel();
    if (!camera || !level) return pieces;
    for (const auto& renderer : level->object().get_all_in_children<engine::Renderer>()) {
        if (!renderer->enabled()) continue;
        const engine::Bounds bounds = renderer->bounds();
        std::optional<engine::Rect> seen;
        bool in_front = true;
        // All eight corners of the box are projected, because under a turned or perspective camera
        // any of them can be the outermost on the screen.
        for (const float x : {bounds.min().x, bounds.max().x}) {
            for (const float y : {bounds.min().y, bounds.max().y}) {
                for (const float z : {bounds.min().z, bounds.max().z}) {
                    const engine::Vec3 point = camera->world_to_screen({x, y, z});
                    const engine::Rect dot{point.x, point.y, 0, 0};
                    seen = seen ? span_of(*seen, dot) : dot;
                    // One corner level with the camera or behind it rules the whole piece out,
                    // since such a point has no sensible place on the screen.
                    in_front = in_front && point.z > 0;
                }
            }
        }
        if (in_front) pieces.push_back(*seen);
    }
    return pieces;
}

/// The pictures and texts over the level in play that hide part of it.
std::vector<std::string> over_level() {
    const std::vector<engine::Rect> pieces = level_on_screen();
    const Vec2 screen = engine::Screen::size();
    std::vector<std::string> over;
    ui::stage().for_each_shown([&](const ui::Shown& shown) {
        const engine::Rect rect = shown.visible_rect();
        // Touchable or not, a graphic over half of the screen or more is passed over here, so a
        // full-screen backdrop does not count as hiding the level.
        if (shown.alpha * shown.graphic.color.a < least_alpha ||
            rect.width * rect.height >= veil_share * screen.x * screen.y) {
            return;
        }
        if (std::ranges::any_of(pieces, [&](engine::Rect piece) { return piece.overlaps(rect); })) {
            over.push_back(shown.graphic.object().path());
        }
    });
    return over;
}

/// What the dialog in front hides in part of the screen behind its veil, such as the clock and the shots at the top of
/// a level, which should stay to be read around it.
std::vector<std::string> behind_dialog() {
    // One entry for each graphic, not for each control. The bare pointer serves only during this
    // call.
    struct Seen {
        const engine::Object* object;
        engine::Rect rect;
        bool hidden = false;
    };
    std::vector<Seen> behind, in_front;
    const Vec2 screen = engine::Screen::size();
    ui::stage().for_each_shown([&](const ui::Shown& shown) {
        const engine::Rect rect = shown.visible_rect();
        if (shown.alpha * shown.graphic.color.a < least_alpha || rect.width <= 0 || rect.height <= 0) return;
        if (shown.touchable && rect.width * rect.height >= veil_share * screen.x * screen.y) {
            // With a second dialog over the first, the first one's graphics move behind too, and
            // what was already found hidden stays so. Without any veil `behind` stays empty, and
            // so does the result.
            behind.insert(behind.end(), in_front.begin(), in_front.end());
            in_front.clear();
            return;
        }
        for (Seen& back : behind) back.hidden = back.hidden || rect.overlaps(back.rect);
        in_front.push_back({&shown.graphic.object(), rect});
    });
    std::vector<std::string> hidden;
    for (const Seen& back : behind) {
        if (back.hidden) hidden.push_back(back.object->path());
    }
    return hidden;
}

/// What scripts can ask about the screen: `Screen.texts contains "Mia"`, `Screen.overflowing.size == 0`,
/// `Screen.covered.size == 0`, `Screen.over_level.size == 0`, `Screen.behind_dialog.size == 0`, `Screen.width == 1280`.
struct Screen {
    // Inside this namespace the plain name `Screen` means this struct, so the engine's own has to
    // be written with its namespace.
    static std::vector<std::string> texts(bool only_overflowing) {
        std::vector<std::string> texts;
        for (const ReadText& read : readable_texts()) {
            if (read.overflows || !only_overflowing) texts.push_back(read.text);
        }
        return texts;
    }

    static void describe(engine::Describe<Screen>& type) {
        type.property("texts", [] { return texts(false); });
        type.property("overflowing", [] { return texts(true); });
        type.property("covered", [] { return covered_controls(); });
        type.property("over_level", [] { return over_level(); });
        type.property("behind_dialog", [] { return behind_dialog(); });
        type.property("width", [] { return engine::Screen::width(); });
        type.property("height", [] { return engine::Screen::height(); });
    }
};
ENGINE_TYPE(Screen);

Vec2 middle_of(const engine::gui::Shown& shown) {
    // The rectangle is measured from the top and `ReadText` from the bottom: on a screen 720 high,
    // a middle at 100 becomes 620.
    return {shown.rect.center().x, engine::Screen::size().y - shown.rect.center().y};
}

}  // namespace

std::vector<ReadText> readable_texts() {
    std::vector<ReadText> texts;
    ui::stage().for_each_shown([&](const ui::Shown& shown) {
        const engine::Rect rect = shown.visible_rect();
        if (shown.alpha * shown.graphic.color.a < least_alpha || rect.width <= 0 || rect.height <= 0) return;
        if (const auto* text = dynamic_cast<const ui::Text*>(&shown.graphic)) {
            if (!text->text().empty()) texts.push_back({text->plain_text(), rect.center(), text->overflows()});
        } else if (shown.touchable) {
            // A text counts as covered when its middle is, so one that is overlapped only at its
            // edge stays. Texts themselves erase nothing, even touchable ones.
            std::erase_if(texts, [&](const ReadText& behind) { return rect.contains(behind.middle); });
        }
    });
    // These come after the walk, so no graphic of the stage can erase them.
    for (const engine::gui::Shown& shown : engine::gui::shown()) {
        if (!shown.text.empty()) texts.push_back({shown.text, middle_of(shown)});
    }
    return texts;
}

std::optional<Vec2> find_label(std::string_view label) {
    bool is_of_a_control = false;
    for (const engine::Ref<ui::Text>& text : engine::find_components<ui::Text>()) {
        const engine::Ref<ui::Control> control = text->object().get_in_parents<ui::Control>();
        if (!control || text->plain_text() != label) continue;
        // Set before the touch is tried: a label whose control is covered must give no point,
        // rather than fall through to the plain texts below.
        is_of_a_control = true;
        // The touch is sought on the whole control, not on its caption. When this control has
        // none, the search goes on to others with the same label.
        const std::optional<Vec2> point = ui::event_system().touch_point(control->object());
        if (point) return point;
    }
    // For a label outside any control, the middle of the first match from the back will do.
    for (const ReadText& read : is_of_a_control ? std::vector<ReadText>() : readable_texts()) {
        if (read.text == label) return read.middle;
    }
    return {};
}

std::optional<Vec2> find_named(std::string_view name) {
    // The slash on both sides makes whole path parts match: "Button" finds "Menu/Button" but not
    // "Menu/OkButton", and "Menu/Button" works as a name too.
    const std::string ending = fmt::format("/{}", name);
    std::optional<Vec2> point;
    for (const engine::Ref<engine::Object>& root : engine::root_objects()) {
        root->walk(engine::Inactive::skip, [&](const engine::Object& object) {
            // The object's own name is compared first, which spares building the path for most
            // objects. Once a point is found, the rest of the walk does nothing.
            if (point || !name.ends_with(object.name()) || !("/" + object.path()).ends_with(ending)) return;
            // An object that no touch reaches leaves `point` empty, so a later one of the same
            // name still gets its chance.
            point = ui::event_system().touch_point(object);
        });
    }
    return point;
}

std::vector<std::string> translations_of(std::string_view english) {
    // Listed once, at the first call. The language is asked for anew each time, as it can change
    // during a script.
    static const std::vector<std::string> tables = engine::list_files(engine::content_path("texts"));
    const std::string language = game::Localization::getLanguage();
    std::vector<std::string> translations;
    for (const std::string& table : tables) {
        if (!table.ends_with(".yaml")) continue;
        for (const auto& [key, row] : engine::content_yaml("texts/" + table).entries()) {
            // Several rows can share one English text and differ in translation, so all are
            // returned, for the caller to try in turn.
            if (row["en"].as_text() == english) translations.push_back(row[language].as_text());
        }
    }
    return translations;
}

}  // namespace app
