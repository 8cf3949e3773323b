#pragma once
// NiaoGift55: the flying gift. Its object is a pivot at the box's centre whose turn about the
// vertical axis carries the bird (the child `niao`) round the box: 50 degrees a second, 15
// while the bird passes the front sector (pivot angle 60 to 120 degrees, the side that faces
// the camera), so one turn takes 10 s. A flight rises from 1.5 to the box's depth over 60 s,
// then flies out over 5 s and ends. The bird always faces the game camera.
//
// The bird is tapped through the scene's touch input (TouchTool55): a press and a release
// both on the bird and neither over the interface open the gift popup, so a tap on a screen
// that lies over the bird opens nothing.

#include <optional>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "puzzle/TouchTool55.h"

class GiftScreens;

class NiaoGift55 : public engine::Behaviour {
public:
    float rotateX = 0.0f;                 // the pivot's turn about y, degrees
    engine::Ref<engine::Transform> niao;  // the bird model, a child of the pivot
    bool isRun = false;                   // a flight is under way
    bool isPause = false;                 // turning is paused
    float speed = 30.0f;                  // turning speed now, degrees per second

    // Rising and flying-out times of a flight, seconds.
    static constexpr float kRiseTime = 60.0f;
    static constexpr float kFlyOutTime = 5.0f;

    // The screens the gift opens; set by the composition root, null: none.
    static GiftScreens* screens;

    // Whether the level with this 0-based number carries a flight: (level + 1) a multiple of
    // WZManage::giftDirection, never when that is 0.
    static bool IsGiftLevel(int level);
    // Starts a flight round the level controller's box when the level being played carries
    // one (the top bar's hand-off at each level start); false when it does not.
    bool ShowGiftOfLevel();

    // Starts a flight round a box of that size.
    void RefreshSet(float size_x, float size_y, float size_z);
    // The tutorial flight of the first level: opens the bird hint, grows the bird to 3 and
    // starts from the pivot angle 130.
    void RefreshSet2(float size_x, float size_y, float size_z);
    // Shows the pivot and grows the bird to 1 (0.1 s); no flight.
    void FirstLevlShow();
    // Pause and resume the bird's tweens and the turning.
    void PauseMove();
    void RestoreMove();
    // Hides the pivot: the flight ends.
    void CloseGift();
    // Opens the gift popup and hides the bird.
    void OnPointerEnterGift();

    // Whether the screen point (pixels, y up) lies on the bird as the game camera sees it.
    bool IsOnBird(glm::vec2 screenPoint) const;
    // The pivot's angle about y in [0, 360).
    float PivotAngle() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The turn.
    void Update() override;
    // Turns the bird to face the camera and towards the way it flies.
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Steps 3 to 5 of a flight: the bird at the box's side, rising, then flying out.
    void StartRise(float size_x, float size_z);
    void ApplyRotation();
    void OnDown(const glm::vec3& pos);
    void OnUp(const glm::vec3& pos);

    engine::TweenRef m_flight;  // the rise or the flying out, whichever runs
    // The template's scale of the bird, that of a plain flight (taken before the first flight).
    glm::vec3 BirdScale();
    std::optional<glm::vec3> m_birdScale;
    glm::vec3 m_lastBirdPos{0.0f};
    bool m_pressOnBird = false;
    glm::vec3 m_pressPos{0.0f};
    // How far a tap may move between press and release, screen pixels (the interface's drag
    // threshold).
    static constexpr float kTapSlop = 10.0f;
    TouchTool55::TouchEvent::Handle m_down, m_up;
};
