/*
 * Builds the skin exchange page from the player's picked games, with one tab and one page of skin
 * cards for each, and slides between the pages. Build groups the config rows by game, reuses or
 * clones template children and ends in SelectTab, which also serves the tab clicks. Tabs, pages
 * and arrSelectSkinId share one index, so a change of the picks needs a new Build before the next
 * SelectTab. _shown tells SelectTab whether to place the pages at once or to slide them.
 */
#include "ui/screens/UISkinExchange55.h"

#include <cstddef>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/MyUIJson.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "ui/EUITYPE.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UISkinExchangeChild55.h"

namespace {

constexpr float kSlideTime = 0.3f;
constexpr float kTabStep = 210.0f;   // tabs stand side by side, centred
// Sets the height of the list in Build as well, with half a step added: four cards give 4 * 230 +
// 115 = 1035.
constexpr float kCardStep = 230.0f;  // cards stand one under the other

// Child `index` of `parent`, cloned from child 0 (keeping its name) while it is missing.
engine::Transform* ChildOrClone(engine::Transform& parent, int index) {
    // An empty parent has no child to copy, so the result is null and the callers stop there.
    if (parent.ChildCount() == 0) return nullptr;
    // Fills up to the index: with one child and index 2, two copies are made. Later calls find
    // them again, so reopening the page does not pile up clones.
    while (parent.ChildCount() <= index) {
        engine::GameObject& first = parent.GetChild(0)->GetGameObject();
        engine::GameObject* copy = engine::Instantiate(first, &parent);
        if (!copy) return nullptr;
        copy->SetName(first.Name());
    }
    return parent.GetChild(index);
}

// Does nothing for a null node or one without an Image; a sprite that fails to load is logged with
// its path.
void ShowPicture(engine::Transform* node, const std::string& path) {
    engine::Image* image = node ? node->GetGameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->SetSprite(engine::Resources::Load<engine::Sprite>(path));
    if (!image->sprite) engine::Log::Error("资源错误 ", path);
}

engine::CanvasGroup& Group(engine::Transform& page) {
    engine::GameObject& go = page.GetGameObject();
    if (auto* group = go.GetComponent<engine::CanvasGroup>()) return *group;
    return *go.AddComponent<engine::CanvasGroup>();
}

// Points into the config table, so the caller does not own the row. Null means that the table is
// not loaded or the id is unknown; find, unlike operator[], adds no entry for such an id.
const SkinExchange* Game(int id) {
    if (!MyUIJson::config) return nullptr;
    const auto it = MyUIJson::config->SkinExchange.find(id);
    return it == MyUIJson::config->SkinExchange.end() ? nullptr : &it->second;
}

}  // namespace

void UISkinExchange55::OnEnter() {
    // The tabs and pages are set up before the base class opens the screen.
    Build();
    UIBaseAniFull55::OnEnter();
}

// Groups copies of the rows by their type, which Build matches against the game ids. Within a game
// the rows keep the table's order, and a game without skins gets no key.
std::map<int, std::vector<SkinExchangeChild>> UISkinExchange55::SkinsByGame() {
    std::map<int, std::vector<SkinExchangeChild>> byGame;
    if (MyUIJson::config)
        for (const auto& [title, row] : MyUIJson::config->SkinExchangeChild) byGame[row.type].push_back(row);
    return byGame;
}

void UISkinExchange55::Build() {
    dicSkinChild = SkinsByGame();
    // Only the references are dropped; the objects stay under their parents and ChildOrClone picks
    // them up again.
    arrGameBtn.clear();
    arrPage.clear();
    if (!App::gameData || !btnParent || !pageParent) return;
    const std::vector<int>& games = App::gameData->arrSelectSkinId;
    for (std::size_t slot = 0; slot < games.size(); ++slot) {
        const int index = static_cast<int>(slot);
        engine::Transform* tab = ChildOrClone(*btnParent, index);
        engine::Transform* page = ChildOrClone(*pageParent, index);
        // Checked before either is stored, so arrGameBtn and arrPage keep the same length.
        if (!tab || !page) break;
        // An earlier Build may have hidden this child, or the clone may come from a hidden one.
        tab->GetGameObject().SetActive(true);
        glm::vec3 tabPlace = tab->LocalPosition();
        // Centres the row on 0: two games stand at -105 and 105, three at -210, 0 and 210. The
        // loop runs only with at least one game, so size() - 1 cannot wrap around.
        tabPlace.x = (static_cast<float>(index) - static_cast<float>(games.size() - 1) / 2.0f) * kTabStep;
        tab->SetLocalPosition(tabPlace);
        page->GetGameObject().SetActive(true);
        arrGameBtn.emplace_back(tab);
        arrPage.emplace_back(page);
        const SkinExchange* game = Game(games[slot]);
        if (game) {
            // Child 0 carries the tab's base picture, child 1 the one that SelectTab shows on the
            // chosen tab alone.
            if (tab->ChildCount() > 0) ShowPicture(tab->GetChild(0), gameUrl + game->btnImgS);
            if (tab->ChildCount() > 1) ShowPicture(tab->GetChild(1), gameUrl + game->btnImgB);
        }
        glm::vec3 place = page->LocalPosition();
        place.x = index == selectIndex ? 0.0f : pageOneWidth;
        page->SetLocalPosition(place);
        Group(*page).alpha = index == selectIndex ? 1.0f : 0.0f;
        engine::Transform* list = page->Find("Viewport/pageOne");
        if (!list) continue;
        // A game without skins gets an empty list here, and the loop at the end then hides every
        // card of its page.
        const std::vector<SkinExchangeChild>& skins = dicSkinChild[games[slot]];
        for (std::size_t j = 0; j < skins.size(); ++j) {
            engine::Transform* card = ChildOrClone(*list, static_cast<int>(j));
            if (!card) break;
            card->GetGameObject().SetActive(true);
            // Measured from card 0, which itself moves by 0 and so stays put however often the
            // page is built. Card 2 lies 460 below it.
            glm::vec3 cardPlace = list->GetChild(0)->LocalPosition();
            cardPlace.y -= static_cast<float>(j) * kCardStep;
            card->SetLocalPosition(cardPlace);
            if (auto* child = card->GetGameObject().GetComponent<UISkinExchangeChild55>()) child->Refresh(skins[j]);
        }
        // The list is as tall as its cards, so that its page scrolls over all of them.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(list))
            rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(skins.size()) * kCardStep + kCardStep / 2});
        // Cards left over from the template stand for no skin.
        for (int j = static_cast<int>(skins.size()); j < list->ChildCount(); ++j)
            list->GetChild(j)->GetGameObject().SetActive(false);
    }
    // Tabs and pages of the template beyond the picked games stay hidden.
    for (int i = static_cast<int>(arrGameBtn.size()); i < btnParent->ChildCount(); ++i)
        btnParent->GetChild(i)->GetGameObject().SetActive(false);
    for (int i = static_cast<int>(arrPage.size()); i < pageParent->ChildCount(); ++i)
        pageParent->GetChild(i)->GetGameObject().SetActive(false);
    // With -1, SelectTab takes no page as shown: it does not return early for the same index and
    // sets the places without a slide.
    _shown = -1;
    // Fewer games than last time pull the choice back: index 3 with two pages becomes 1. Without
    // pages it becomes -1, which SelectTab turns away.
    if (selectIndex >= static_cast<int>(arrPage.size())) selectIndex = static_cast<int>(arrPage.size()) - 1;
    SelectTab(selectIndex);
}

void UISkinExchange55::SelectTab(int index) {
    // This also covers the player record used below, since Build stores pages only when there is
    // one.
    if (index < 0 || index >= static_cast<int>(arrPage.size())) return;
    const int previous = _shown;
    _shown = index;
    selectIndex = index;
    const std::vector<int>& games = App::gameData->arrSelectSkinId;
    if (const SkinExchange* game = Game(games[static_cast<std::size_t>(index)]); game && gameBg) {
        const std::string path = gameUrl + game->img;
        gameBg->SetSprite(engine::Resources::Load<engine::Sprite>(path));
        if (!gameBg->sprite) engine::Log::Error("资源错误 ", path);
    }
    for (std::size_t i = 0; i < arrGameBtn.size(); ++i)
        if (engine::Transform* tab = arrGameBtn[i].Get(); tab && tab->ChildCount() > 1)
            tab->GetChild(1)->GetGameObject().SetActive(static_cast<int>(i) == index);
    // Placed after the background and the tab marks, so a click on the current tab renews those
    // but moves nothing.
    if (previous == index) return;
    // The pages slide together: the chosen one to 0, the others a page width to its side.
    for (std::size_t i = 0; i < arrPage.size(); ++i) {
        engine::Transform* page = arrPage[i].Get();
        if (!page) continue;
        const int offset = static_cast<int>(i) - index;
        // With the middle of three pages chosen, the places are one page width to the left, 0, and
        // one width to the right.
        const float x = static_cast<float>(offset) * pageOneWidth;
        // Stops a slide still under way; otherwise a quick second click would leave two tweens
        // pulling at the same x.
        engine::Tweens::Kill(*page);
        if (previous < 0) {
            glm::vec3 place = page->LocalPosition();
            place.x = x;
            page->SetLocalPosition(place);
            Group(*page).alpha = offset == 0 ? 1.0f : 0.0f;
            continue;
        }
        engine::Tweens::LocalMoveX(*page, x, kSlideTime).SetEase(engine::Ease::Linear).SetOwner(*this);
        engine::CanvasGroup& group = Group(*page);
        engine::Tweens::Kill(group);
        // The chosen page is opaque from the start while the previous one fades out. The rest are
        // hidden at once, so going from page 0 to page 2 does not show page 1 sliding through.
        if (offset == 0) {
            group.alpha = 1.0f;
        } else if (static_cast<int>(i) == previous) {
            engine::Tweens::Fade(group, 0.0f, kSlideTime).SetEase(engine::Ease::OutSine).SetOwner(*this);
        } else {
            group.alpha = 0.0f;
        }
    }
}

void UISkinExchange55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameOne") {
        if (!obj) return;
        // Cloned tabs share one tag, so the clicked one is found by its transform. An object that
        // is no tab selects nothing.
        for (std::size_t i = 0; i < arrGameBtn.size(); ++i)
            if (arrGameBtn[i].Get() == &obj->GetTransform()) SelectTab(static_cast<int>(i));
    } else if (btnTag == "btnShuoMing") {
        screens::OpenUI(EUITYPE::UISkinRules);
    } else if (btnTag == "btnBack") {
        CloseAni(nullptr);
    } else {
        UIBaseAniFull55::MyClick(btnTag, obj);
    }
}

// The tab and page lists are left out because Build fills them at each opening.
void UISkinExchange55::Fields(engine::FieldVisitor& v) {
    UIBaseAniFull55::Fields(v);
    v("gameBg", gameBg);
    v("btnParent", btnParent);
    v("pageParent", pageParent);
}

void UISkinExchange55::Register() { engine::ComponentRegistry::Register<UISkinExchange55>("UISkinExchange55"); }
