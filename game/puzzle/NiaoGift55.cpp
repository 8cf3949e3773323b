/*
 * Flies the gift bird round the box and opens the gift when it is tapped. Two motions combine:
 * Update turns the pivot, while tweens on the bird change its local height and then its distance.
 * LateUpdate afterwards turns the picture to the camera. Touch handlers are held between OnEnable
 * and OnDisable, and a tap needs both its press and its release on the bird. Pausing has to stop
 * both the turning and the tween.
 */
#include "puzzle/NiaoGift55.h"

#include <cmath>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"
#include "puzzle/GiftScreens.h"

GiftScreens* NiaoGift55::screens = nullptr;

namespace {

// Turning speeds, degrees per second: in the front sector and elsewhere.
constexpr float kFrontSpeed = 15.0f;
constexpr float kSpeed = 50.0f;

// Null while the controller, its camera control or the camera node is absent; callers then skip
// facing the camera or report no hit.
const engine::Camera* GameCamera() {
    const GameManager* gm = App::GameManager;
    if (!gm || !gm->CameraControl || !gm->CameraControl->cameraNode) return nullptr;
    return gm->CameraControl->cameraNode->GetGameObject().GetComponent<engine::Camera>();
}

}  // namespace

bool NiaoGift55::IsGiftLevel(int level) {
    const int n = WZManage::giftDirection;
    // With giftDirection 3, levels 2, 5 and 8 qualify. The zero test comes first because a
    // remainder by 0 is undefined.
    return n != 0 && (level + 1) % n == 0;
}

bool NiaoGift55::ShowGiftOfLevel() {
    const GameManager* gm = App::GameManager;
    if (!gm || !App::gameData || !IsGiftLevel(App::gameData->level)) return false;
    RefreshSet(gm->size.x, gm->size.y, gm->size.z);
    return true;
}

void NiaoGift55::OnEnable() {
    // The handles are kept because the handlers capture this and have to be removed before the
    // object goes away.
    m_down = TouchTool55::onDown.Add([this](const glm::vec3& pos, int) { OnDown(pos); });
    m_up = TouchTool55::onUp.Add([this](const glm::vec3& pos, int) { OnUp(pos); });
}

void NiaoGift55::OnDestroy() { OnDisable(); }

void NiaoGift55::OnDisable() {
    TouchTool55::onDown.Remove(m_down);
    TouchTool55::onUp.Remove(m_up);
    // A press made before the object was disabled must not pair with a release after it is enabled
    // again.
    m_pressOnBird = false;
}

void NiaoGift55::RefreshSet(float size_x, float size_y, float size_z) {
    (void)size_y;  // the flight's height follows the box's depth
    GetGameObject().SetActive(true);
    if (niao) {
        niao->GetGameObject().SetActive(true);
        // Earlier tweens on the bird would go on changing its scale or position during the new
        // flight.
        engine::Tweens::Kill(*niao);
        niao->SetLocalScale(BirdScale());
    }
    isRun = true;
    isPause = false;
    speed = 30.0f;
    rotateX = -90.0f;
    // The pivot is turned before StartRise, which records the bird's world position.
    ApplyRotation();
    StartRise(size_x, size_z);
}

void NiaoGift55::RefreshSet2(float size_x, float size_y, float size_z) {
    (void)size_y;
    BirdScale();  // taken before the tutorial grows the bird
    if (screens) screens->OpenGiftGuide(GetTransform());
    GetGameObject().SetActive(true);
    isRun = true;
    isPause = false;
    if (niao) {
        niao->GetGameObject().SetActive(true);
        engine::Tweens::Kill(*niao);
        niao->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(*niao, 3.0f, 0.2f).SetEase(engine::Ease::Linear);
    }
    rotateX = 130.0f;
    ApplyRotation();
    StartRise(size_x, size_z);
}

glm::vec3 NiaoGift55::BirdScale() {
    // Taken once and kept, so the sizes set by the tutorial or FirstLevlShow don't become the
    // plain flight's scale.
    if (!m_birdScale && niao) m_birdScale = niao->LocalScale();
    return m_birdScale.value_or(glm::vec3(1.0f));
}

void NiaoGift55::StartRise(float size_x, float size_z) {
    if (!niao) return;
    // Half the diagonal of the box's base plus 0.5, so the bird clears the corners at every angle.
    // A 3 by 4 base gives 2.5 + 0.5 = 3, and the flying out then ends at 6.
    const float maxX = std::sqrt(size_x * size_x + size_z * size_z) * 0.5f + 0.5f;
    niao->SetLocalPosition({maxX, 1.5f, 0.0f});
    // Otherwise the first LateUpdate would measure the jump to the start point as flight and could
    // mirror the picture wrongly.
    m_lastBirdPos = niao->Position();
    m_flight = engine::Tweens::LocalMoveY(*niao, size_z, kRiseTime).OnComplete([this, maxX] {
        if (!niao) return;
        m_flight = engine::Tweens::LocalMoveX(*niao, 2.0f * maxX, kFlyOutTime).OnComplete([this] {
            isRun = false;
            GetGameObject().SetActive(false);
        });
        // PauseMove acted on the rise tween, so a pause still in force has to be passed on to the
        // new one.
        if (isPause) m_flight.Pause();
    });
}

void NiaoGift55::FirstLevlShow() {
    BirdScale();
    GetGameObject().SetActive(true);
    if (!niao) return;
    niao->GetGameObject().SetActive(true);
    engine::Tweens::Kill(*niao);
    engine::Tweens::Scale(*niao, 1.0f, 0.1f);
}

void NiaoGift55::PauseMove() {
    isPause = true;
    m_flight.Pause();
}

void NiaoGift55::RestoreMove() {
    isPause = false;
    m_flight.Play();
}

void NiaoGift55::CloseGift() {
    // Ends the rise or the flying out as well, as both are tweens on the bird.
    if (niao) engine::Tweens::Kill(*niao);
    isRun = false;
    GetGameObject().SetActive(false);
}

void NiaoGift55::OnPointerEnterGift() {
    if (screens) screens->OpenGift();
    CloseGift();
}

float NiaoGift55::PivotAngle() const {
    // std::fmod keeps the sign, so -90 stays -90 and becomes 270 below.
    const float a = std::fmod(GetTransform().LocalEulerAngles().y, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

void NiaoGift55::ApplyRotation() { GetTransform().SetLocalEulerAngles({0.0f, rotateX, 0.0f}); }

void NiaoGift55::Update() {
    const float y = PivotAngle();
    // A plain flight starts at 270 and turns downwards, so it reaches the slow sector after 150
    // degrees, or 3 s. The tutorial flight, from 130, gets there in 0.2 s.
    speed = (y > 60.0f && y < 120.0f) ? kFrontSpeed : kSpeed;
    if (isPause) return;
    // Without a flight the pivot only finishes its turn (std::fmod keeps the sign of rotateX).
    if (!isRun && !(std::fmod(rotateX, 360.0f) >= 10.0f)) return;
    // The angle falls with time; scaling by the frame time keeps the turn the same at any frame
    // rate.
    rotateX -= speed * engine::Time::DeltaTime();
    ApplyRotation();
}

void NiaoGift55::LateUpdate() {
    if (!niao) return;
    const engine::Camera* camera = GameCamera();
    if (!camera) return;
    const engine::Transform& eye = camera->GetTransform();
    niao->SetRotation(eye.Rotation());
    // The picture looks right; it is mirrored while the bird flies to the camera's left.
    const glm::vec3 pos = niao->Position();
    // Positive when the bird has moved to the camera's right since the last frame.
    const float sideways = glm::dot(pos - m_lastBirdPos, eye.Right());
    // With almost no sideways movement, as during a pause, the picture keeps its last direction.
    if (std::abs(sideways) > 1e-5f)
        if (auto* sprite = niao->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>())
            sprite->flipX = sideways < 0.0f;
    m_lastBirdPos = pos;
}

bool NiaoGift55::IsOnBird(glm::vec2 screenPoint) const {
    if (!niao || !niao->GetGameObject().ActiveInHierarchy()) return false;
    const engine::Camera* camera = GameCamera();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    for (const engine::SpriteRenderer* sprite :
         niao->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        const engine::Transform& t = sprite->GetTransform();
        // The ray in the picture's own space meets its plane z = 0 inside its quad.
        const glm::vec3 origin = t.InverseTransformPoint(ray.origin);
        // The difference of two transformed points gives the direction in the picture's space,
        // without its translation.
        const glm::vec3 along = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
        // A ray parallel to the picture's plane never meets it, and the division below would blow
        // up.
        if (std::abs(along.z) < 1e-6f) continue;
        const float k = -origin.z / along.z;
        // A negative k puts the meeting point behind the ray's origin. With origin.z = -4 and
        // along.z = 2, k is 2, which lies ahead.
        if (k < 0.0f) continue;
        const glm::vec3 hit = origin + along * k;
        const glm::vec2 lo = sprite->LocalMin(), hi = sprite->LocalMax();
        if (hit.x >= lo.x && hit.x <= hi.x && hit.y >= lo.y && hit.y <= hi.y) return true;
    }
    return false;
}

void NiaoGift55::OnDown(const glm::vec3& pos) {
    // A press over the interface is remembered as not on the bird, so its release can't open the
    // gift.
    m_pressOnBird = !TouchTool55::IsTouchUI() && IsOnBird(pos);
    m_pressPos = pos;
}

void NiaoGift55::OnUp(const glm::vec3& pos) {
    // A finger that travelled as far as a drag is a swipe that began on the bird, not a tap.
    const bool still = glm::distance(pos, m_pressPos) < kTapSlop;
    // The bird is tested again because it flies on between press and release. A movement of 9
    // pixels still counts as a tap, 10 does not.
    const bool tapped = m_pressOnBird && still && !TouchTool55::IsTouchUI() && IsOnBird(pos);
    // Cleared before the gift opens, so each press serves one release at most.
    m_pressOnBird = false;
    if (tapped) OnPointerEnterGift();
}

void NiaoGift55::Fields(engine::FieldVisitor& v) {
    v("rotateX", rotateX);
    v("niao", niao);
    v("isRun", isRun);
    v("isPause", isPause);
    v("speed", speed);
}
