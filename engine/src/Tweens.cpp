/*
 * Builds ready-made tweens for transforms, rects, interface elements and materials and hands them
 * to the current runtime's TweenManager. A builder pairs a getter, which supplies the start value
 * when play begins, with a setter that is called at every render. Most go through Targeted, which
 * records the object as target so that Kill and Complete can find the tween; rotations in degrees
 * go through Euler, which needs its own tweener type. The lambdas hold plain pointers and do not
 * keep the object alive.
 */
#include "engine/Tweens.h"

#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Euler angles in degrees: an absolute end is moved by whole turns so that each axis takes
// the short way from where the tween starts.
class EulerTweener final : public Tweener<glm::vec3> {
public:
    using Tweener::Tweener;

protected:
    glm::vec3 ResolveEnd(const glm::vec3& start, const glm::vec3& given) const override {
        // A relative end keeps its whole turns, so a relative 720 spins twice.
        if (IsRelative()) return start + given;
        glm::vec3 end;
        // The remainder lies between -180 and 180: going from 350 to 10, the difference of -340
        // becomes 20 and the end is 370.
        for (int i = 0; i < 3; ++i) end[i] = start[i] + std::remainder(given[i] - start[i], 360.0f);
        return end;
    }
};

template <Tweenable T, class Get, class Set>
TweenRef Targeted(Object& target, Get get, Set set, const T& end, float duration) {
    TweenRef tween = Tweens::Manager().To<T>(std::move(get), std::move(set), end, duration);
    tween.SetTarget(target);
    return tween;
}

TweenRef Euler(Transform& transform, const glm::vec3& end, float duration, bool world) {
    Transform* t = &transform;
    // This type supplies the ResolveEnd that takes the short way. The target is set while the
    // tweener is still held here, before the manager takes ownership.
    auto tweener = std::make_unique<EulerTweener>(
        [t, world] { return world ? t->EulerAngles() : t->LocalEulerAngles(); },
        [t, world](const glm::vec3& v) { world ? t->SetEulerAngles(v) : t->SetLocalEulerAngles(v); }, end, duration);
    tweener->SetTarget(&transform);
    return TweenRef(&Tweens::Manager().Add(std::move(tweener)));
}

}  // namespace

// Looked up on every call, so a tween goes to whichever runtime is current at that moment.
TweenManager& Tweens::Manager() { return Runtime::Current().GetTweens(); }

SequenceRef Tweens::Sequence() { return Manager().CreateSequence(); }

TweenRef Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is the fixed number from, and no target is set, so Kill and Complete for an object
    // pass this tween by while KillAll reaches it.
    return Manager().To<float>([from] { return from; },
                               [fn = std::move(onValue)](const float& v) {
                                   // With an empty onValue the tween still runs its clock and its
                                   // callbacks.
                                   if (fn) fn(v);
                               },
                               to, duration);
}

// With complete set, matching tweens jump to their final value before they die; otherwise the
// value stays where the last step left it.
int Tweens::Kill(Object& target, bool complete) { return Manager().Kill(target, complete); }
int Tweens::Complete(Object& target) { return Manager().Complete(target); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
void Tweens::SetCapacity(int tweens, int sequences) { Manager().SetCapacity(tweens, sequences); }

// [SECTION] Transform

TweenRef Tweens::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Targeted<glm::vec3>(
        transform, [t] { return t->LocalPosition(); }, [t](const glm::vec3& v) { t->SetLocalPosition(v); }, end,
        duration);
}

TweenRef Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Targeted<float>(
        transform, [t] { return t->LocalPosition().x; },
        [t](const float& x) {
            // The position is read again at each step and only x is replaced, so a second tween
            // can drive y at the same time without either undoing the other.
            glm::vec3 p = t->LocalPosition();
            p.x = x;
            t->SetLocalPosition(p);
        },
        end, duration);
}

TweenRef Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Targeted<float>(
        transform, [t] { return t->LocalPosition().y; },
        [t](const float& y) {
            // As with x, the other two axes keep whatever they hold at this moment.
            glm::vec3 p = t->LocalPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        end, duration);
}

TweenRef Tweens::Move(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    // SetPosition converts through the parent's matrix at each step, so the object keeps to its
    // path in world space even while the parent moves.
    return Targeted<glm::vec3>(
        transform, [t] { return t->Position(); }, [t](const glm::vec3& v) { t->SetPosition(v); }, end, duration);
}

TweenRef Tweens::Scale(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Targeted<glm::vec3>(
        transform, [t] { return t->LocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); }, end, duration);
}

TweenRef Tweens::Scale(Transform& transform, float end, float duration) {
    // The number is repeated on all three axes, so an uneven scale ends up even.
    return Scale(transform, glm::vec3(end), duration);
}

TweenRef Tweens::LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return Euler(transform, eulerDegrees, duration, false);
}

TweenRef Tweens::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return Euler(transform, eulerDegrees, duration, true);
}

TweenRef Tweens::LocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    // Blending quaternions turns about a single axis, whereas LocalRotate moves three angles
    // separately.
    return Targeted<glm::quat>(
        transform, [t] { return t->LocalRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); }, end,
        duration);
}

TweenRef Tweens::RotateQuaternion(Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    // SetRotation takes out the parent's rotation of the moment, so the end holds in world space.
    return Targeted<glm::quat>(
        transform, [t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, end, duration);
}

// [SECTION] RectTransform

TweenRef Tweens::AnchorPos(RectTransform& rect, const glm::vec2& end, float duration) {
    // Kill compares object addresses, so it has to be given this same rect; passing its GameObject
    // would not match.
    RectTransform* r = &rect;
    return Targeted<glm::vec2>(
        rect, [r] { return r->AnchoredPosition(); }, [r](const glm::vec2& v) { r->SetAnchoredPosition(v); }, end,
        duration);
}

TweenRef Tweens::SizeDelta(RectTransform& rect, const glm::vec2& end, float duration) {
    RectTransform* r = &rect;
    return Targeted<glm::vec2>(
        rect, [r] { return r->SizeDelta(); }, [r](const glm::vec2& v) { r->SetSizeDelta(v); }, end, duration);
}

// [SECTION] interface and materials

TweenRef Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Targeted<float>(
        group, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration);
}

TweenRef Tweens::Color(Graphic& graphic, const engine::Color& end, float duration) {
    Graphic* g = &graphic;
    // Blended as a glm::vec4, so alpha changes along with red, green and blue.
    return Targeted<glm::vec4>(
        graphic, [g] { return g->color; }, [g](const glm::vec4& c) { g->SetColor(c); }, end, duration);
}

TweenRef Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Targeted<float>(
        graphic, [g] { return g->color.a; },
        [g](const float& a) {
            // The current color is read again at each step, so changes made meanwhile to red,
            // green and blue are kept.
            engine::Color c = g->color;
            c.a = a;
            g->SetColor(c);
        },
        alpha, duration);
}

TweenRef Tweens::Color(Material& material, const engine::Color& end, float duration, const std::string& property) {
    Material* m = &material;
    // Both lambdas hold their own copy of property, so the caller's string need not outlive this
    // call.
    return Targeted<glm::vec4>(
        material, [m, property] { return m->GetColor(property); },
        [m, property](const glm::vec4& c) { m->SetColor(property, c); }, end, duration);
}

TweenRef Tweens::Fade(Material& material, float alpha, float duration, const std::string& property) {
    Material* m = &material;
    return Targeted<float>(
        material, [m, property] { return m->GetColor(property).a; },
        [m, property](const float& a) {
            // The material is addressed by property and not by channel, so the whole color is read
            // and written back to change alpha.
            engine::Color c = m->GetColor(property);
            c.a = a;
            m->SetColor(property, c);
        },
        alpha, duration);
}

TweenRef Tweens::Offset(Material& material, const glm::vec2& end, float duration) {
    Material* m = &material;
    // With incremental loops an offset from 0 to 1 goes on from 1 to 2 and so scrolls on without
    // jumping back.
    return Targeted<glm::vec2>(
        material, [m] { return m->mainTextureOffset; }, [m](const glm::vec2& v) { m->mainTextureOffset = v; }, end,
        duration);
}

}  // namespace engine
