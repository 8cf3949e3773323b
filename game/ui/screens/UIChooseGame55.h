#pragma once
// UIChooseGame55: the choice of the games to collect for, at the first start with the
// economy on. One button per game of the configuration; the player picks one to three, and
// submitting fills the choice up to three with the games of lowest priority, closes the
// popup and opens the welcome pack (UIDiamond).

#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Transform;
}  // namespace engine

class UIChooseGame55 : public UIBaseAni55 {
public:
    // ---- set on the template
    std::vector<engine::Ref<engine::Transform>> arrGame;  // one button per game, in key-list order
    engine::Ref<engine::Transform> btnSunmit;
    // ---- state
    int needCount = 3;
    std::string url = "UIRes/WZRes/UiChooseGame/";
    std::vector<bool> arrHasChoose;

    void OnEnter() override;
    // The marks of the chosen buttons, and the submit button grey unless 1 to needCount are
    // chosen.
    void Refresh();
    int ChosenCount() const;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnGameType" toggles the game of the pressed button; "btnSunmit" submits.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void Submit();
};
