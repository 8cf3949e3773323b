#pragma once
// UIWithdrawChild55: one game's page of the redeem screen. It shows the progress towards a
// diamond order and towards the level order, the two coin offers, and the player's orders of
// that game newest first, one row per order from the pool of its state. While shown it
// refreshes the orders once a second; each refresh also moves the orders on (WZOrder).

#include <map>
#include <string>
#include <vector>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct OrderData;

class UIWithdrawChild55 : public BaseUI {
public:
    // ---- set on the template
    std::vector<engine::Ref<engine::Transform>> arrRed, arrYellow, arrGreen, arrGray;  // row pools
    engine::Ref<engine::Transform> content;                                            // parent of the rows
    engine::Ref<engine::Transform> tiXianNode, tiXianNode_LV;                          // the diamond and level sections
    engine::Ref<engine::Transform> btnChangeCoin1, btnChangeCoin2, coinNode1, coinNode2;
    // ---- state
    SkinExchange data;
    std::string url = "UIRes/WZRes/money/";
    std::string tiXianUrl = "UIRes/WZRes/tiXian/";
    std::map<engine::GameObject*, int> dicObjOrderData;  // row -> index in the game's order list
    bool hasOpenDelay = false;
    float rowSpacing = 150;  // from one row of the list to the next

    // The whole page, then the orders; schedules the one-second refresh.
    void SetData(const SkinExchange& row);
    void RefreshAll();
    void RefreshOrede();

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void ScheduleRefresh();
    void FillSection(engine::Transform* section, int amount, const std::string& need, float fill,
                     const std::string& progress);
    void ChangeCoin(std::size_t index, engine::Transform* button);
    // The order of the row `obj` belongs to, or null.
    OrderData* OrderOfRow(engine::GameObject* obj);
};
