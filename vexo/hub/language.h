#pragma once

// Holds ITranslator.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
namespace ui {
class Dropdown;
}
}  // namespace engine

namespace vexo {

/// One language on offer.
struct LangItem {
    std::string label;
    std::string code;
    std::shared_ptr<engine::Sprite> flag;
    int index = 0;
};

using LanguageDropdownEvent = engine::Event<engine::ui::Dropdown&>;
/// Its listener fills the list.
using LanguageListEvent = engine::Event<std::vector<LangItem>&>;
using LanguageChangeEvent = engine::Event<const LangItem&>;

/// Turns a keyed text, such as "$C_._0015$Next", into the player's language. The game derives the real one.
class ITranslator : public engine::Component {
public:
    virtual std::string translate(const std::string& key) { return key; }

    static void describe(engine::Describe<ITranslator>& type);
};

}  // namespace vexo
