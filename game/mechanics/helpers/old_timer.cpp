/*
 * Counts time up to a limit while running; Update() reports the end once, because an ended timer
 * is no longer running and returns false from then on.
 */
#include "game/mechanics/helpers/old_timer.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"

namespace game {

void OldTimer::Start(float new_limit, Type new_type) {
    time = 0;
    limit = new_limit;
    type = new_type;
    state = State::RUNNING;
}

bool OldTimer::Update(float dt) {
    if (!running()) return false;
    time += dt < 0 ? engine::Clock::delta() : dt;
    if (CheckEndCondition()) state = State::ENDED;
    return ended();
}

float OldTimer::progress() const {
    if (ready()) return 0;
    if (ended()) return 1;
    // With limit 4 and time 1, a normal timer gives 0.25 and an inverse one 0.75.
    return type == Type::INVERSE ? 1 - time / limit : time / limit;
}

// The last step may carry time past limit; the clamp then gives 0.
float OldTimer::timeRemained() const { return engine::clamp(limit - time, 0, limit); }

}  // namespace game
