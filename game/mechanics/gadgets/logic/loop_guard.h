#pragma once

namespace game {

/// Cuts a loop in the wiring: it runs an operation, unless it is called from inside that very operation.
class LoopGuard {
public:
    bool busy() const { return busy_; }

    template <class Operation>
    void run(Operation&& operation) {
        if (busy_) return;
        struct Release {
            bool& busy;
            ~Release() { busy = false; }
        } const release{busy_};
        busy_ = true;
        operation();
    }

private:
    bool busy_ = false;
};

}  // namespace game
