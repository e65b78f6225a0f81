#include "morlinx/core/maths/matrix_extensions.h"

#include "morlinx/core/containers/checked_index.h"

namespace zun::Matrix4x4Extensions {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

Vec3 GetAxis(const Mat4& matrix, int axisIndex) {
    return normalized(matrix.columns[checked_index(axisIndex, 4)].xyz());
}

std::array<Vec3, 3> GetAllAxes(const Mat4& matrix) {
    return {GetAxis(matrix, 0), GetAxis(matrix, 1), GetAxis(matrix, 2)};
}

Vec3 GetTranslation(const Mat4& matrix) { return matrix.position(); }

Mat4 SetTranslation(Mat4 matrix, Vec3 translation) {
    matrix.columns[3] = {translation.x, translation.y, translation.z, 1};
    return matrix;
}

Quat GetRotation(const Mat4& matrix) { return Quat::look_rotation(GetAxis(matrix, 2), GetAxis(matrix, 1)); }

Mat4 SetRotation(const Mat4& matrix, Quat rotation) {
    return Mat4::from_pose(GetTranslation(matrix), rotation, GetXYZScale(matrix));
}

Vec3 GetXYZScale(const Mat4& matrix) {
    return {length(matrix.columns[0].xyz()), length(matrix.columns[1].xyz()), length(matrix.columns[2].xyz())};
}

Vec3 GetSignedXYZScale(const Mat4& matrix) { return {matrix.at(0, 0), matrix.at(1, 1), matrix.at(2, 2)}; }

Mat4 SetXYZScale(const Mat4& matrix, Vec3 scale) {
    return Mat4::from_pose(GetTranslation(matrix), GetRotation(matrix), scale);
}

Mat4 SetXYZScale(const Mat4& matrix, float scale) { return SetXYZScale(matrix, Vec3::one * scale); }

Mat4 SetScaleToOneOnAllAxes(Mat4 matrix) {
    for (int i = 0; i < 3; ++i) {
        const Vec3 axis = GetAxis(matrix, i);
        matrix.columns[i] = {axis.x, axis.y, axis.z, matrix.columns[i].w};
    }
    return matrix;
}

}  // namespace zun::Matrix4x4Extensions
