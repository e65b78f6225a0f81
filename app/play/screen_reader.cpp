#include "app/play/screen_reader.h"

#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "engine/input/screen.h"
#include "engine/render/gui.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/stage.h"
#include "engine/ui/text.h"
#include "game/flow/localization/localization.h"

namespace app {
namespace {

using engine::Vec2;
namespace ui = engine::ui;

/// What is fainter than this neither shows nor hides anything.
constexpr float least_alpha = 0.2f;

/// What scripts can ask about the screen: `Screen.texts contains "Mia"`, `Screen.overflowing.size == 0`.
struct Screen {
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
    }
};
ENGINE_TYPE(Screen);

Vec2 middle_of(const engine::gui::Shown& shown) {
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
            std::erase_if(texts, [&](const ReadText& behind) { return rect.contains(behind.middle); });
        }
    });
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
        is_of_a_control = true;
        const std::optional<Vec2> point = ui::event_system().touch_point(control->object());
        if (point) return point;
    }
    for (const ReadText& read : is_of_a_control ? std::vector<ReadText>() : readable_texts()) {
        if (read.text == label) return read.middle;
    }
    return {};
}

std::optional<Vec2> find_named(std::string_view name) {
    const std::string ending = fmt::format("/{}", name);
    std::optional<Vec2> point;
    for (const engine::Ref<engine::Object>& root : engine::root_objects()) {
        root->walk(engine::Inactive::skip, [&](const engine::Object& object) {
            if (point || !name.ends_with(object.name()) || !("/" + object.path()).ends_with(ending)) return;
            point = ui::event_system().touch_point(object);
        });
    }
    return point;
}

std::vector<std::string> translations_of(std::string_view english) {
    static const std::vector<std::string> tables = engine::list_files(engine::content_path("texts"));
    const std::string language = game::Localization::getLanguage();
    std::vector<std::string> translations;
    for (const std::string& table : tables) {
        if (!table.ends_with(".yaml")) continue;
        for (const auto& [key, row] : engine::content_yaml("texts/" + table).entries()) {
            if (row["en"].as_text() == english) translations.push_back(row[language].as_text());
        }
    }
    return translations;
}

}  // namespace app
