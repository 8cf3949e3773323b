#pragma once
// UIBonus55: the chests after a won level. The first chest opens for free; once one is open
// every other closed chest costs a rewarded video. An opened chest jumps to the middle,
// opens and shows the reward screen (UICongrats); when the player has claimed it the other
// chests come back. Continue appears after the first chest and leaves the screen (with a
// full-screen ad unless a chest was bought with a video); claiming the last chest leaves it
// by itself. Either way the game screen then shows its next-level button.
//
// Each chest of the template has the ad button as child 1 ("btnAdOpen"), the free button as
// child 2 ("btnOpen"), and below it a frame animation with "tiao" and "kaixiang" whose
// children 0 and 1 are the two opening effects.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

// The state of one chest's buttons.
enum class BtnStatu { free = 0, needAd = 1, hid = 2 };

class UIBonus55 : public UIBaseAni55 {
public:
    // ---- set on the template (the screen title is the popup base's `title`)
    std::vector<engine::Ref<engine::Transform>> arrBaoXiang;  // the chests, in their order on screen
    engine::Ref<engine::Transform> baoXiangParent;
    engine::Ref<engine::Transform> openP;  // where an opened chest moves
    engine::Ref<engine::Transform> btnContinue;
    // ---- state of this screen object (a new one is made for every level end)
    std::vector<glm::vec3> arrBaoXiangInitP;
    std::vector<BtnStatu> arrStatu;
    int hasOpenCount = 0;
    bool isShowContinue = false;  // set by the first opening
    bool hasLookAd = false;       // a chest was opened through a video

    void OnEnter() override;
    // Puts every chest back in its place with the buttons of its state, and shows the title
    // and, after the first opening, the continue button.
    void RefreshAll();

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnOpen" the free chest, "btnAdOpen" a chest after a video, "btnContinue" leave.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    // Opens chest `index`: it jumps to openP and opens, then the reward screen shows.
    void OpenAnction(int index);
    // After the reward of chest `index` was claimed.
    void AfterClaim(int index);
    // Closes the screen, then shows the game screen's next-level button.
    void Leave();
    // The chest whose button `obj` is; without an object the first chest whose state shows
    // the button `btnTag`. -1 when there is none.
    int ChestOf(const std::string& btnTag, engine::GameObject* obj) const;
    engine::SkeletonAnimation* AnimOf(int index) const;
};
