#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class CanvasGroup;
class Image;
class Material;
class Object;
class Text;
class Transform;
class World;

// The tweens the game asks for, each running in its target's world (Tweens) with the default ease
// and scaled time unless the returned handle says otherwise. Each reads its start value when it
// starts and ends quietly if its target (or the object holding it) is destroyed.
//
//   tween::Fade(panelGroup, 1.0f, 1.0f).SetClock(TweenClock::Real);
//   tween::MovePath(effect.transform(), points, 0.5f).OnComplete([&] { effect.Stop(); });
//   tween::Kill(card);  // every tween of the card and of its components
namespace tween {

// Opacity (the colour's alpha, or the group's alpha) to `alpha` over `duration` seconds.
TweenHandle Fade(Image& image, float alpha, float duration);
TweenHandle Fade(Text& text, float alpha, float duration);
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
// The image's fill amount to `amount` (0..1).
TweenHandle Fill(Image& image, float amount, float duration);
// The image's whole colour, alpha included.
TweenHandle Recolor(Image& image, const Color& color, float duration);

// A float property of a material ("_Progress", "_Frostlevel"), in `world` (materials are assets,
// which belong to no scene object). An unset property starts from 0.
TweenHandle MaterialFloat(World& world, Material& material, const std::string& property, float value,
                          float duration);

// World position to `to`.
TweenHandle Move(Transform& transform, const Vec3& to, float duration);
// World position along `points` in order, at an even speed, starting from the first point (not from
// where the object is). `resolution` is the curve's samples per segment.
TweenHandle MovePath(Transform& transform, std::vector<Vec3> points, float duration,
                     PathType type = PathType::Linear, int resolution = 10);
// Local scale to `to`.
TweenHandle Scale(Transform& transform, const Vec3& to, float duration);
// Local position about where it is when the shake starts, back there at the end. Linear ease.
TweenHandle ShakePosition(Transform& transform, float duration, const ShakeSettings& settings = {});

// Stops every tween of `object` (and of its components, for a scene object); with `complete` each
// jumps to its end and runs its completion. Returns how many were stopped.
int Kill(Object& object, bool complete = false);

} // namespace tween
} // namespace engine
