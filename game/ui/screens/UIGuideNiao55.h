#pragma once
// UIGuideNiao55: the bird hint of the tutorial flight. A hand follows the bird across the
// screen and shows while the bird passes the front sector (pivot angle strictly between 60
// and 120 degrees); from 90 degrees down the bird's flight is held, so it waits in front of
// the camera until the player taps it. The tap ("niao") opens the gift and closes the hint.
// The hint closes itself when the flying gift has gone.

#include <any>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIGuideNiao55 : public UIBase {
public:
    engine::Ref<engine::GameObject> hand;     // the pointing hand (with the bird's button)
    engine::Ref<engine::Transform> niaoNode;  // the flying gift's pivot; the bird is its first child

    // param[0]: the pivot's transform (engine::Transform*).
    void Init(const std::vector<std::any>& param) override;
    // The follower: shows the hand in the front sector, holds the bird, moves the hand.
    void LateUpdate() override;
    // The world point on this overlay's plane under the screen point of `wordP` as the game
    // camera sees it, the overlay seen through the "UICamera" camera.
    glm::vec3 GetWordToUIP(const glm::vec3& wordP) const;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "niao": opens the gift, then closes the hint.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    class NiaoGift55* Gift() const;
};
