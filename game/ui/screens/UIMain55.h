#pragma once
// UIMain55: the main menu: a start button, the settings button and, with the economy on,
// the shortcuts to the redeem and skin pages. No flow of the game opens it (loading goes
// straight to the game screen), but it works when opened. A row of buttons is shown one at a
// time, each for 3 s, for as long as the screen stays active.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIBase.h"
#include "ui/screens/BtnAniRow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIMain55 : public UIBase {
public:
    static constexpr float kBtnAniTime = screens::kBtnAniTime;
    static constexpr float kBtnAniPeriod = screens::kBtnAniPeriod;

    std::vector<engine::Ref<engine::Transform>> arrBtnAni;   // the buttons shown in turn
    std::int32_t aniIndex = 0;                               // the one shown now
    std::vector<engine::Ref<engine::GameObject>> arrWZNode;  // shown only with the economy on

    // Shows the economy's shortcuts when it is on, hides them when it is off; starts the row.
    void OnEnter() override;
    // Grows entry aniIndex (0.3 s, sine ease-in, after 0.3 s) and shrinks the others (0.3 s,
    // sine ease-out); 3 s later the next entry takes its turn.
    void ShowBtnAni();

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnRedeem", "btnZhuanShi", "btnSet", "start".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
