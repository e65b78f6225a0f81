#pragma once

#include <array>

#include "engine/base/math.h"

/// The parts of a placement matrix: columns 0 to 2 are its scaled axes and column 3 its translation.
/// The setters return a changed copy.
namespace zun::Matrix4x4Extensions {

/// Normalised. Throws std::out_of_range for a column that does not exist.
engine::Vec3 GetAxis(const engine::Mat4& matrix, int axisIndex);
std::array<engine::Vec3, 3> GetAllAxes(const engine::Mat4& matrix);

engine::Vec3 GetTranslation(const engine::Mat4& matrix);
[[nodiscard]] engine::Mat4 SetTranslation(engine::Mat4 matrix, engine::Vec3 translation);

engine::Quat GetRotation(const engine::Mat4& matrix);
[[nodiscard]] engine::Mat4 SetRotation(const engine::Mat4& matrix, engine::Quat rotation);

/// The lengths of the axes.
engine::Vec3 GetXYZScale(const engine::Mat4& matrix);
/// The diagonal, which is the scale only of a matrix that does not rotate.
engine::Vec3 GetSignedXYZScale(const engine::Mat4& matrix);
[[nodiscard]] engine::Mat4 SetXYZScale(const engine::Mat4& matrix, engine::Vec3 scale);
[[nodiscard]] engine::Mat4 SetXYZScale(const engine::Mat4& matrix, float scale);
[[nodiscard]] engine::Mat4 SetScaleToOneOnAllAxes(engine::Mat4 matrix);

}  // namespace zun::Matrix4x4Extensions
