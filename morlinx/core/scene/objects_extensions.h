#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {
struct AnimationClip;
class Animator;
class Camera;
class Material;
namespace ui {
class Box;
}
}  // namespace engine

namespace zun::ObjectsExtensions {

using DOCODE = std::function<void()>;

/// The factors are the numbers of engine::BlendFactor; negative ones stand for alpha blending. Anything but 1 and 0 is
/// drawn as transparent: late, and without writing depth.
void SetStandardBlending(engine::Material& material, int src, int dst);
void SetStandardSolid(engine::Material& material);
void SetStandardTransparent(engine::Material& material);
/// 100 is opaque, 101 cut out, 102 alpha blended and 103 premultiplied. Any other mode changes nothing.
void SetStandardMode(engine::Material& standardShaderMaterial, int blendMode);

/// Null when it has none of exactly this name.
const engine::AnimationClip* GetAnimationClip(const engine::Animator& a, std::string_view name);

/// From the least corner to the greatest, in pixels from the top of a picture `sh` high (negative: the camera's own).
/// Its height is therefore mostly negative.
engine::Rect ToScreenSpace(const engine::Camera& cam, const engine::Bounds& bounds, float sh = -1);

/// Sets the height of its size delta.
void SetHeight(engine::ui::Box& rt, float h);

/// Runs Wait as a routine of `o`.
void Run(engine::Component& o, DOCODE code, float waitsecs);
/// Waits `s` seconds of game time, calls `d`, and ends a frame later.
engine::Routine Wait(DOCODE d, float s);

/// A zero-terminated copy, for a C interface to keep.
std::unique_ptr<char[]> str2ptr(const engine::Component& o, std::string_view s);

}  // namespace zun::ObjectsExtensions
