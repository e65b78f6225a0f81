#pragma once

#include <span>

#include "engine/base/geometry.h"
#include "engine/render/material.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

/// Lines and fills for tools and debugging, drawn at once: call them from a camera's `on_rendered`.
/// Without a material they use LineMaterial, and without a colour `color`.
namespace zun::GLX {

using Color = engine::Color;
using engine::Material;
using engine::Vec2;
using engine::Vec3;

inline Color color{1, 0.92156863f, 0.015686275f, 1};

/// Shows the colours of the vertices, blended by their alpha.
Material& LineMaterial();
/// Shows its own colour, blended as its user sets it up.
Material& FillMaterial();

/// Covers the whole picture, in the material's own colour and blending.
void DrawScreen(const Material& material);

// In the world

void DrawLine(Vec3 firstPoint, Vec3 secondPoint, Color lineColor = color, Material* lineMaterial = nullptr);
void DrawLine(Vec3 firstPoint, Vec3 secondPoint, Material* lineMaterial);
void DrawLine(Vec3 firstPoint, Vec3 secondPoint, Color firstPointColor, Color secondPointColor,
              Material* lineMaterial = nullptr);
void DrawRay(Vec3 firstPoint, Vec3 direction, Color lineColor = color, Material* lineMaterial = nullptr);
void DrawRay(Vec3 firstPoint, Vec3 direction, Material* lineMaterial);

/// Joins each point to the next, or else the points in pairs, with a colour for each segment; `color` serves those that
/// have none. `loop` adds a segment from the first point to the last.
void DrawLines(std::span<const Vec3> linePoints, std::span<const Color> lineColors, bool drawConnectedLines, bool loop,
               Color loopLineColor, Material* lineMaterial = nullptr);

/// The sector from the first point the shorter way to the second, a triangle a degree. Nothing under 2 degrees.
void DrawFilledDisc(Vec3 discCenter, Vec3 firstPoint, Vec3 secondPoint, Vec3 discPlaneNormal, Color discColor,
                    Material* discMaterial = nullptr);

/// A cross of three strokes, each `scale` long.
void DrawPoint(Vec3 position, Color color, float scale = 1);
void DrawBounds(const engine::Bounds& bounds, Color color = GLX::color);
void DrawLocalCube(const engine::Object& transform, Vec3 size, Color color, Vec3 center = {});
void DrawLocalCube(const engine::Mat4& space, Vec3 size, Color color, Vec3 center = {});
/// Around `up`, or around the world's when that is zero. A colour that is all zero draws white.
void DrawCircle(Vec3 position, Vec3 up, Color color, float radius = 1);
void DrawCylinder(Vec3 start, Vec3 end, Color color, float radius = 1);
/// From its tip along `direction`, with `angle` degrees between its axis and its side.
void DrawCone(Vec3 position, Vec3 direction, Color color, float angle = 45);
void DrawArrow(Vec3 position, Vec3 direction, Color color = GLX::color);
/// `start` and `end` are its tips.
void DrawCapsule(Vec3 start, Vec3 end, Color color, float radius = 1);

inline void DrawPoint(Vec3 position, float scale = 1) { DrawPoint(position, color, scale); }
inline void DrawLocalCube(const engine::Object& transform, Vec3 size, Vec3 center = {}) {
    DrawLocalCube(transform, size, color, center);
}
inline void DrawLocalCube(const engine::Mat4& space, Vec3 size, Vec3 center = {}) {
    DrawLocalCube(space, size, color, center);
}
inline void DrawCircle(Vec3 position, Color color, float radius = 1) { DrawCircle(position, Vec3::up, color, radius); }
inline void DrawCircle(Vec3 position, Vec3 up, float radius = 1) { DrawCircle(position, up, color, radius); }
inline void DrawCircle(Vec3 position, float radius = 1) { DrawCircle(position, Vec3::up, color, radius); }
inline void DrawCylinder(Vec3 start, Vec3 end, float radius = 1) { DrawCylinder(start, end, color, radius); }
inline void DrawCone(Vec3 position, Vec3 direction, float angle = 45) { DrawCone(position, direction, color, angle); }
inline void DrawCone(Vec3 position, Color color, float angle = 45) { DrawCone(position, Vec3::up, color, angle); }
inline void DrawCone(Vec3 position, float angle = 45) { DrawCone(position, Vec3::up, color, angle); }
inline void DrawCapsule(Vec3 start, Vec3 end, float radius = 1) { DrawCapsule(start, end, color, radius); }

// On the screen, in the camera's pixels. Without a camera they use the main one, and without that draw nothing.

void DrawLine(Vec2 firstPoint, Vec2 secondPoint, Color lineColor, Material* lineMaterial = nullptr,
              const engine::Camera* camera = nullptr);
/// A ring with a corner in the direction of each point. Its radius is the first point's distance times `radiusScale`.
void DrawCircleBorderLines2D(std::span<const Vec3> borderLinePoints, Vec3 circleCenter, Color borderLineColor,
                             float radiusScale, Material* borderLineMaterial = nullptr,
                             const engine::Camera* camera = nullptr);
/// A closed outline through the points.
void DrawRectangleBorderLines(std::span<const Vec2> borderLinePoints, Color borderLineColor,
                              Material* borderLineMaterial = nullptr, const engine::Camera* camera = nullptr);
void DrawRectangleBorderLines(engine::Rect rectangle, Color borderLineColor, Material* borderLineMaterial = nullptr,
                              const engine::Camera* camera = nullptr);
void DrawFilledRectangle(engine::Rect rectangle, Color rectangleColor, Material* rectangleMaterial = nullptr,
                         const engine::Camera* camera = nullptr);
void DrawFilledDisc(Vec2 discCenter, Vec2 firstPoint, Vec2 secondPoint, Color discColor,
                    Material* discMaterial = nullptr, const engine::Camera* camera = nullptr);

}  // namespace zun::GLX
