#pragma once
// UISkinExchange55: the skin page, opened by the top bar's skin button. One tab and one page
// per picked game; a page lists a card (UISkinExchangeChild55) for every skin of its game in
// the table's order. Choosing a tab shows the game's background, marks the tab, slides the
// pages by a page width over 0.3 s and fades the old page out.

#include <map>
#include <string>
#include <vector>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/UIBaseAniFull55.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class UISkinExchange55 : public UIBaseAniFull55 {
public:
    const std::string gameUrl = "UIRes/WZRes/";
    static constexpr float pageOneWidth = 852.0f;

    std::map<int, std::vector<SkinExchangeChild>> dicSkinChild;  // game id -> its skins in order
    std::vector<engine::Ref<engine::Transform>> arrGameBtn;      // tabs, one per picked game
    std::vector<engine::Ref<engine::Transform>> arrPage;         // pages, one per picked game
    int selectIndex = 1;

    // ---- set on the template
    engine::Ref<engine::Image> gameBg;
    engine::Ref<engine::Transform> btnParent;   // child 0 is the tab template
    engine::Ref<engine::Transform> pageParent;  // child 0 is the page template

    // Every skin row of the table grouped by its game, each game's skins in table order.
    static std::map<int, std::vector<SkinExchangeChild>> SkinsByGame();

    // Builds the tabs, pages and cards, then opens.
    void OnEnter() override;
    // Selects tab `index` (a slot of the picked games); out of range is ignored.
    void SelectTab(int index);

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnGameOne" (a tab), "btnShuoMing" (the rules), "btnBack".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void Build();
    int _shown = -1;  // the slot whose page is shown; -1 before the first selection
};
