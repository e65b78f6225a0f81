#pragma once

namespace game {

/// Whatever passes activation on. Every activation is a direct call on the main thread, and may come back round.
class IActivator {
public:
    virtual void activate_connected() = 0;

protected:
    ~IActivator() = default;
};

/// Whatever can be set to work.
class IActivatable {
public:
    /// `activator` is the source, and may be null.
    virtual void activate(IActivator* activator) = 0;
    /// The action is over. `stop` is true only when an engine was switched off or stopped.
    virtual void on_activation_end(bool stop) = 0;

protected:
    ~IActivatable() = default;
};

}  // namespace game
