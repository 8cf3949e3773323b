/*
 * Lets the player mark games on a row of buttons and turns the marks into a list of game ids. The
 * marks in arrHasChoose run parallel to arrGame and to the configuration's key list; OnEnter sizes
 * them, a click flips one and Refresh redraws from them. Submit checks the count, replaces
 * arrSelectSkinId in the game data and closes the popup, and the next screen is opened from the
 * closing callback.
 */
#include "ui/screens/UIChooseGame55.h"

#include <algorithm>

#include "core/App.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/UIConfigData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "ui/LocalizationText.h"
#include "ui/screens/ScreenServices.h"

namespace {

void SetShown(engine::Transform* t, bool shown) {
    if (t) t->GetGameObject().SetActive(shown);
}

// Returns a reference, so the empty list is static and stays valid for the caller when there is no
// configuration.
const std::vector<int>& GameKeys() {
    static const std::vector<int> none;
    return MyUIJson::config ? MyUIJson::config->SkinExchangeKeyList : none;
}

// The game of button i (the i-th of the key list), or null.
const SkinExchange* GameRow(std::size_t i) {
    const std::vector<int>& keys = GameKeys();
    // Without a configuration the key list is empty and every index returns here, so the config
    // pointer is used below only when it is set.
    if (i >= keys.size()) return nullptr;
    const auto& rows = MyUIJson::config->SkinExchange;
    const auto row = rows.find(keys[i]);
    return row == rows.end() ? nullptr : &row->second;
}

}  // namespace

void UIChooseGame55::OnEnter() {
    UIBaseAni55::OnEnter();
    SetState(btnSunmit.Get(), true, false);
    // Refresh indexes this list for each button, so it must have its size before the call at the
    // end.
    arrHasChoose.assign(arrGame.size(), false);
    for (std::size_t i = 0; i < arrGame.size(); ++i) {
        engine::Transform* button = arrGame[i].Get();
        if (!button) continue;
        const SkinExchange* row = GameRow(i);
        if (!row) {
            SetShown(button, false);  // more buttons than games
            continue;
        }
        if (auto* image = button->GetGameObject().GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::Load<engine::Sprite>(url + row->chooseGameImg));
        if (engine::Transform* name = button->Find("name"))
            if (auto* label = name->GetGameObject().GetComponent<LocalizationText>()) label->SetKey(row->CNName);
    }
    screens::PlayBGM(MusicEnum::kaic);
    Refresh();
}

int UIChooseGame55::ChosenCount() const {
    return static_cast<int>(std::count(arrHasChoose.begin(), arrHasChoose.end(), true));
}

void UIChooseGame55::Refresh() {
    for (std::size_t i = 0; i < arrGame.size(); ++i) {
        engine::Transform* button = arrGame[i].Get();
        if (!button) continue;
        SetShown(button->Find("choose/Image/Image"), arrHasChoose[i]);
        SetShown(button->Find("choose/onChoose"), arrHasChoose[i]);
    }
    const int chosen = ChosenCount();
    SetState(btnSunmit.Get(), chosen < 1 || chosen > needCount, false);
}

void UIChooseGame55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameType") {
        for (std::size_t i = 0; i < arrGame.size(); ++i) {
            // A press without an object matches no button and changes nothing.
            if (!obj || arrGame[i].Get() != &obj->GetTransform()) continue;
            // A further choice is ignored while the choice is full.
            if (!arrHasChoose[i] && ChosenCount() >= needCount) return;
            // Taking a choice back works even when the choice is full: with three chosen, a press
            // on one of them leaves two, while a press on a fourth was ignored above.
            arrHasChoose[i] = !arrHasChoose[i];
            Refresh();
            return;
        }
        return;
    }
    if (btnTag == "btnSunmit") {
        Submit();
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

void UIChooseGame55::Submit() {
    const int chosen = ChosenCount();
    // A refused submit returns before anything is written, so the earlier selection stays and the
    // popup remains open.
    if (chosen < 1 || chosen > needCount || !App::gameData || !MyUIJson::config) return;
    std::vector<int>& ids = App::gameData->arrSelectSkinId;
    ids.clear();
    for (std::size_t i = 0; i < arrGame.size(); ++i)
        if (const SkinExchange* row = GameRow(i); row && arrHasChoose[i]) ids.push_back(row->id);
    // Filled up to three with the games of lowest priority not chosen.
    std::vector<const SkinExchange*> byPriority;
    // Only pointers to the configuration's rows are sorted, which leaves the configuration itself
    // in its order.
    for (const auto& [id, row] : MyUIJson::config->SkinExchange) byPriority.push_back(&row);
    // The stable sort keeps games of equal priority in the order the configuration yields them.
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const SkinExchange* a, const SkinExchange* b) { return a->priority < b->priority; });
    for (const SkinExchange* row : byPriority) {
        // The player's own games come first: with 5 chosen and the priority order 2, 5, 7, 9 the
        // list becomes 5, 2, 7. This limit is separate from needCount, and with fewer than three
        // games the list simply ends shorter.
        if (ids.size() >= 3) break;
        if (std::find(ids.begin(), ids.end(), row->id) == ids.end()) ids.push_back(row->id);
    }
    // The callback captures nothing, so it does not depend on this popup.
    CloseAni([] {
        screens::OpenUI(EUITYPE::UIDiamond);
        screens::PlayBGM(MusicEnum::bgmGame);
    });
}

void UIChooseGame55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("arrGame", arrGame);
    v("btnSunmit", btnSunmit);
}

void UIChooseGame55::Register() { engine::ComponentRegistry::Register<UIChooseGame55>("UIChooseGame55"); }
