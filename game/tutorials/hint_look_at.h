#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

/// Keeps its object's forward axis on another object, which it looks up once, when it is created.
class HintLookAt : public engine::Component {
public:
    std::string target;  ///< The name.
    engine::Ref<engine::Object> targetTransform;

    static void describe(engine::Describe<HintLookAt>& type);

    void FindTarget();

private:
    void on_create() override { FindTarget(); }
    void update() override;
};

}  // namespace game
