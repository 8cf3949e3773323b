#pragma once
// Tweens: the static facade of the current runtime's TweenManager, and shortcuts that
// animate the engine's objects. Each shortcut targets the object it is given, so that
// Tweens::Kill(object) stops it and the tween dies quietly once the object is destroyed.
// Rotations given as Euler degrees interpolate the angles: an absolute turn takes the short
// way on each axis, a relative one turns by exactly the given degrees.

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
class Transform;

class Tweens {
public:
    static TweenManager& Manager();

    template <Tweenable T>
    static TweenRef To(std::type_identity_t<typename Tweener<T>::Getter> getter,
                       std::type_identity_t<typename Tweener<T>::Setter> setter, const T& end, float duration) {
        return Manager().To<T>(std::move(getter), std::move(setter), end, duration);
    }
    static SequenceRef Sequence();
    // Calls onValue with a float running from `from` to `to`.
    static TweenRef Value(float from, float to, float duration, std::function<void(float)> onValue);

    static int Kill(Object& target, bool complete = false);
    static int Complete(Object& target);
    static int KillAll(bool complete = false);
    static void SetCapacity(int tweens, int sequences);

    // ---- Transform
    static TweenRef LocalMove(Transform& transform, const glm::vec3& end, float duration);
    static TweenRef LocalMoveX(Transform& transform, float end, float duration);
    static TweenRef LocalMoveY(Transform& transform, float end, float duration);
    static TweenRef Move(Transform& transform, const glm::vec3& end, float duration);
    static TweenRef Scale(Transform& transform, const glm::vec3& end, float duration);
    static TweenRef Scale(Transform& transform, float end, float duration);
    static TweenRef LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    static TweenRef Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    static TweenRef LocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration);
    static TweenRef RotateQuaternion(Transform& transform, const glm::quat& end, float duration);

    // ---- RectTransform
    static TweenRef AnchorPos(RectTransform& rect, const glm::vec2& end, float duration);
    static TweenRef SizeDelta(RectTransform& rect, const glm::vec2& end, float duration);

    // ---- interface and materials
    static TweenRef Fade(CanvasGroup& group, float alpha, float duration);
    static TweenRef Color(Graphic& graphic, const engine::Color& end, float duration);
    static TweenRef Fade(Graphic& graphic, float alpha, float duration);
    static TweenRef Color(Material& material, const engine::Color& end, float duration,
                          const std::string& property = "_Color");
    static TweenRef Fade(Material& material, float alpha, float duration, const std::string& property = "_Color");
    static TweenRef Offset(Material& material, const glm::vec2& end, float duration);
};

}  // namespace engine
