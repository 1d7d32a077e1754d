#pragma once
// Conversions between the engine's value types and the render layer's own.
#include "engine/core/math.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_types.h"

namespace qe {

constexpr RColor ToRColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
constexpr Color ToColor(const RColor& c) { return {c.r, c.g, c.b, c.a}; }
constexpr PxPoint ToPxPoint(Vec2 v) { return {v.x, v.y}; }
constexpr Vec2 ToVec2(PxPoint p) { return {p.x, p.y}; }
constexpr WorldPoint ToWorldPoint(Vec2 v) { return {v.x, v.y}; }
constexpr Vec2 ToVec2(WorldPoint p) { return {p.x, p.y}; }

}  // namespace qe
