#pragma once

#include <utility>

namespace engine::gpu {

/// Owns one OpenGL object. Empty until something is drawn with its owner, and a copy starts empty again.
class Handle {
public:
    enum class Kind { texture, buffer, vertex_array, framebuffer, renderbuffer, program };

    Handle() = default;
    explicit Handle(Kind kind);
    Handle(const Handle&) {}
    Handle(Handle&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(kind_, other.kind_);
        std::swap(name_, other.name_);
        return *this;
    }
    ~Handle();

    operator unsigned() const { return name_; }

private:
    Kind kind_ = Kind::texture;
    unsigned name_ = 0;
};

}  // namespace engine::gpu
