#pragma once

#include "engine/physics/rigidbody.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {

/// A body in a gadget's keeping. Meanwhile it may be destroyed or, if it is a rock, taken back for another shot.
class HeldBody {
public:
    explicit HeldBody(engine::Rigidbody& body)
        : body_(body), rock_(body.object().get<Ball_Rock>()), use_count_(rock_ ? rock_->use_count : 0) {}

    /// Empty once it is lost.
    engine::Ref<engine::Rigidbody> get() const { return rock_ && rock_->use_count != use_count_ ? nullptr : body_; }

private:
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<Ball_Rock> rock_;
    int use_count_;
};

}  // namespace game
