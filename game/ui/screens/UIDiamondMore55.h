#pragma once
// UIDiamondMore55: the diamond lottery, opened after a finished face with the turn to the next
// face (or the victory) as its one parameter. It offers one level's worth of diamonds: the
// player takes them as they are, or spins a reel of nine multipliers from 1.1 to 10 (free for
// the first three spins of the player's life, after a rewarded ad from then on; the very first
// free spin lands on 10). The reel is a strip of the nine cells in reel order whose texture
// offset turns five times and stops with the drawn cell under the centre; the multiplier's
// badge bounces in, the offer counts up to its new value and a celebration plays. The
// diamonds are credited by the effect layer's flight; when it is done the screen closes and
// the continuation runs, exactly once (also when the ad fails or is unavailable: the screen
// then closes without reward).

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class SkeletonAnimation;
class Text;
class Transform;
}  // namespace engine

class UIDiamondMore55 : public UIBaseAni55 {
public:
    static constexpr int kCells = 9;
    // In reel order: the multiplier, its draw weight, the celebration and how long it shows.
    const std::array<float, kCells> config{1.1f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f};
    const std::vector<float> ratConfig{2, 4, 6, 6, 8, 3, 1, 0, 0};
    const std::array<const char*, kCells> spineConfig{"15", "15", "28", "28", "40", "40", "40", "40", "40"};
    const std::array<float, kCells> hidTime{1.5f, 1.5f, 1.7f, 1.7f, 1.8f, 1.8f, 1.8f, 1.8f, 1.8f};
    const int turns = 5;  // full reel turns of a spin
    const std::string fanBeiImgUrl = "UIRes/chouJiang/";

    float willGet = 0.0f;  // the diamonds on offer
    int toIndex = 0;       // the landed cell

    // ---- set on the template
    engine::Ref<engine::Text> willGetText;
    engine::Ref<engine::Transform> chouJiangBtn;      // "btnAdMore": spin after a rewarded ad
    engine::Ref<engine::Transform> chouJiangBtnFree;  // "btnMore": free spin
    engine::Ref<engine::Transform> closeBtn;          // "btnNoThanks": take the offer
    engine::Ref<engine::Transform> zuanShiNode;       // where the diamonds fly from
    engine::Ref<engine::SkeletonAnimation> spine;     // the celebration, hidden when not playing
    engine::Ref<engine::RawImage> rollBar;            // the reel; its uvRect x turns it
    engine::Ref<engine::GameObject> oneNode;          // shown only when the reel lands on cell 0
    engine::Ref<engine::Image> fanBeiImg;             // the multiplier badge

    // The continuation (a std::function<void()>); a second parameter is ignored.
    void Init(const std::vector<std::any>& param) override;
    // The popup opening; the offer, the buttons of a free or a paid spin, the bird paused.
    void OnEnter() override;

    // The uvRect x at which the reel shows cell `index` under its centre after `turns` turns.
    float ReelOffset(int index) const;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnMore", "btnAdMore", "btnNoThanks".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    // How the player leaves: with the offer, with the spin's result, or without reward after
    // the ad for a spin failed.
    enum class Leave { Declined, Spun, AdFailed };

    void ChouJiang();
    void Run();
    void OnReelStopped();
    void ShowBadge();
    void CountUp();
    void GrayButtons();
    void GetReward(bool isGetMore);
    // Closes the popup; after it: the continuation, the bird, then the rating popup or, after
    // a decline, the full-screen ad.
    void Close(Leave how);

    std::function<void()> closeCb;
    bool _chosen = false;   // a spin or the decline was chosen: the screen is single-use
    bool _leaving = false;  // the closing has begun
};
