#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

template <class T>
class Ref;

namespace detail {
/// A counter that outlives its entity and moves on when the entity is destroyed.
using Generation = std::atomic<std::uint32_t>;
[[noreturn]] void throw_empty_ref(const char* function);
}  // namespace detail

/// Whatever a `Ref` can point at: scenes, objects and components.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    /// The memory of a destroyed entity stays until the end of the frame, so code that destroys its own object can
    /// finish.
    bool destroyed() const { return *generation_ != born_; }

protected:
    Entity();
    /// Empties every handle to this entity.
    void expire();

private:
    template <class T>
    friend class Ref;
    detail::Generation* generation_;
    std::uint32_t born_;
};

/// A weak handle: it reads as empty once its target is destroyed, and dereferencing an empty one throws.
/// `T` may be incomplete where a handle is only stored, or an interface that the target implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) *this = Ref(*target, *target);
    }
    Ref(T& target) : Ref(target, target) {}
    /// `view` is the part of `entity` that this handle gives access to.
    Ref(T& view, const Entity& entity) : target_(&view), generation_(entity.generation_), born_(entity.born_) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : target_(other.get()), generation_(other.generation_), born_(other.born_) {}

    /// Null when empty. Not to be kept beyond the frame.
    T* get() const { return target_ && *generation_ == born_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) detail::throw_empty_ref(__PRETTY_FUNCTION__);
        return *target;
    }

    /// Empty when the target is not a `U`.
    template <class U>
    Ref<U> as() const {
        Ref<U> result;
        result.target_ = dynamic_cast<U*>(get());
        result.generation_ = generation_;
        result.born_ = born_;
        return result;
    }

    /// All empty handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() ? other.get() && generation_ == other.generation_ : !other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    const detail::Generation* generation_ = nullptr;
    std::uint32_t born_ = 0;
};

}  // namespace engine
