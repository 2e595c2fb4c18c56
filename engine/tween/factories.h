#pragma once
// The factories: a tween of a scene object's position, rotation or scale, or of any value through
// a read and a write callback, registered with the current engine's tween system.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_base.h"

namespace engine {

class SceneObject;

// Fast: each angle turns the shortest way. FastBeyond360: turns through the whole difference.
enum class RotateMode { Fast, FastBeyond360 };

namespace tween {

TweenPtr Move(SceneObject* o, Vector3 to, float duration);
TweenPtr MoveX(SceneObject* o, float to, float duration);
TweenPtr MoveY(SceneObject* o, float to, float duration);
TweenPtr LocalMove(SceneObject* o, Vector3 to, float duration);
TweenPtr LocalMoveX(SceneObject* o, float to, float duration);
TweenPtr LocalMoveY(SceneObject* o, float to, float duration);
TweenPtr LocalMoveZ(SceneObject* o, float to, float duration);
TweenPtr Rotate(SceneObject* o, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr LocalRotate(SceneObject* o, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr Scale(SceneObject* o, Vector3 to, float duration);
TweenPtr Scale(SceneObject* o, float to, float duration);
// Any float, vector or whole number through a read and a write callback; bound to target.
TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float duration);
TweenPtr Vector(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float duration);
TweenPtr Int(const Object* target, std::function<int()> get, std::function<void(int)> set, int to, float duration);
// Calls f after a delay (a tween of nothing).
TweenPtr DelayedCall(float delay, std::function<void()> f, bool realTime = false);
// The same bound to target: Kill(target) cancels it, and it never fires once target is gone.
TweenPtr DelayedCall(const Object* target, float delay, std::function<void()> f, bool realTime = false);
SequencePtr NewSequence();

int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace tween
}  // namespace engine
