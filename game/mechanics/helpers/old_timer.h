#pragma once

namespace game {

/// A timer that its holder advances.
class OldTimer {
public:
    enum class Type { NORMAL, INVERSE };
    enum class State { READY, ENDED, STOPPED, PUASED, RUNNING };

    void Start(float new_limit, Type new_type = Type::NORMAL);
    /// True in the one call that ends it. A negative `dt` stands for the frame's duration.
    bool Update(float dt = -1);
    void Stop() { state = State::STOPPED; }
    void ForceEnd() { state = State::ENDED; }
    void Pause() { state = State::PUASED; }
    /// From any state.
    void Resume() { state = State::RUNNING; }
    bool CheckEndCondition() const { return time >= limit; }

    /// 0 before the start and 1 after the end. In between an inverse timer runs from 1 to 0.
    float progress() const;
    void set_progress(float value) { time = limit * value; }
    float timeRemained() const;
    float duration() const { return limit; }
    bool running() const { return state == State::RUNNING; }
    bool ended() const { return state == State::ENDED; }
    bool ready() const { return state == State::READY; }
    Type _type() const { return type; }

private:
    float time = 1, limit = 1;  ///< Seconds.
    Type type = Type::NORMAL;
    State state = State::READY;
};

}  // namespace game
