/*
 * Shows what a level earned and hands it over in two stages. Skin pieces are added while the cards
 * are drawn on entry; coins and diamonds are passed to the effect layer when the player claims.
 * OnEnter reads the amounts, draws the cards, flies the items in and counts the numbers up. The
 * claim then plays coins, diamonds and cards in turn, each started by the end of the one before,
 * and the last runs closCb and closes the screen.
 */
#include "ui/screens/UICongrats55.h"

#include <utility>

#include "core/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/UIConfigData.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "sdk/SdkText.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"

namespace {

void SetShown(engine::Transform* t, bool shown) {
    if (t) t->GetGameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// The frame of a skin's grade on its card.
const char* FrameOf(const std::string& grade) {
    // Any grade other than S and A, an empty one included, gets "lanse".
    if (grade == "S") return "jinse";
    if (grade == "A") return "zise";
    return "lanse";
}

}  // namespace

void UICongrats55::Init(const std::vector<std::any>& param) {
    if (param.empty()) return;
    // A parameter of another type gives null here and leaves closCb as it is.
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) closCb = *action;
}

void UICongrats55::OnEnter() {
    UIBaseAni55::OnEnter();
    addZuanShi = WZManage::GetLevelDiamond();
    SetText(jinBiText, "0");
    SetText(zuanShiText, "0");
    DrawCards();
    addJinBi = WZManage::GetLevelCoin();
    // Entry 0 of arrFlyNode is the coin item and entry 1 the diamond item; the claim relies on the
    // same order.
    if (addJinBi == 0 && !arrFlyNode.empty()) SetShown(arrFlyNode[0].Get(), false);
    FlyIn();

    const engine::Ref<engine::Text> coins = jinBiText;
    // One callback formats the running value, the other writes the exact final amount. Both hold
    // the text by Ref instead of reaching through this screen.
    JumpScoreEffect(
        jinBiText.Get(), 0.0f, addJinBi, 0.5f, 0.4f,
        [coins, end = addJinBi] { SetText(coins, "+" + WZManage::GetJinBiStr(end)); },
        [coins](float value) { SetText(coins, "+" + WZManage::GetJinBiStr(value)); });
    const engine::Ref<engine::Text> diamonds = zuanShiText;
    JumpScoreEffect(
        zuanShiText.Get(), 0.0f, addZuanShi, 0.5f, 0.8f,
        [diamonds, end = addZuanShi] { SetText(diamonds, "+" + WZManage::GetDiamondStr(end)); },
        [diamonds](float value) { SetText(diamonds, "+" + WZManage::GetDiamondStr(value)); });
}

// This does more than draw: it calls AddSkinCount for each card with a row, so calling it again to
// redraw would add the pieces a second time.
void UICongrats55::DrawCards() {
    const std::vector<std::string> skins = WZManage::GetArrSkinId();
    const UIConfigData* config = MyUIJson::config.get();
    for (std::size_t i = 0; i < arrCard.size(); ++i) {
        engine::Transform* card = arrCard[i].Get();
        if (!card) continue;
        // Too few skins, a missing configuration and an unknown id all give null, and the card is
        // then hidden.
        const SkinExchangeChild* row = i < skins.size() && config ? config->SkinExchangeChild.Find(skins[i]) : nullptr;
        if (!row) {
            SetShown(card, false);
            continue;
        }
        if (auto* image = card->GetGameObject().GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::Load<engine::Sprite>(skinUrl + row->piecesImg));
        // One side is made a std::string so that the characters are compared, not the addresses of
        // two literals.
        for (const char* frame : {"jinse", "zise", "lanse"})
            SetShown(card->Find(std::string("Type/") + frame), frame == std::string(FrameOf(row->grade)));
        const float pieces = WZManage::GetProduceSkinCount(*row);
        // A card hidden here is also left out of the claim's card effect, which takes only active
        // cards.
        if (pieces <= 0) SetShown(card, false);
        WZManage::AddSkinCount(row->title, pieces);
        if (engine::Transform* count = card->Find("count/Text"))
            if (auto* text = count->GetGameObject().GetComponent<engine::Text>())
                text->SetText("+" + sdk::ValueText(pieces));
    }
}

void UICongrats55::FlyIn() {
    // This local position is given to the items as theirs, so flyFromP has to be in the same
    // parent space as they are.
    const glm::vec3 from = flyFromP ? flyFromP->LocalPosition() : glm::vec3(0.0f);
    for (std::size_t i = 0; i < arrFlyNode.size(); ++i) {
        engine::Transform* item = arrFlyNode[i].Get();
        if (!item) continue;
        // Place and scale are the targets of the tweens and must be read before the item is moved
        // to the start and shrunk to 0.
        const glm::vec3 place = item->LocalPosition();
        const glm::vec3 scale = item->LocalScale();
        // Items start 0.05 s apart: item 2 waits 0.1 s and arrives at 0.45 s.
        const float delay = static_cast<float>(i) * 0.05f;
        engine::Transform* count = item->Find("count");
        if (count) count->SetLocalScale(glm::vec3(0.0f));
        item->SetLocalPosition(from);
        item->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::LocalMove(*item, place, 0.35f).SetEase(engine::Ease::Linear).SetDelay(delay);
        // The item returns to the scale it had on the template, which need not be 1; OutBack
        // overshoots it briefly before settling.
        engine::Tweens::Scale(*item, scale, 0.35f)
            .SetEase(engine::Ease::OutBack, 3.0f)
            .SetDelay(delay)
            .OnComplete([ref = engine::Ref<engine::Transform>(count)] {
                // The number appears only after its item has grown: for item 0 it starts at 0.55 s
                // and is full at 0.65 s.
                if (ref) engine::Tweens::Scale(*ref, 1.0f, 0.1f).SetDelay(0.2f);
            });
        SetDelay([] { screens::PlayEffect(MusicEnum::chest_reward); }, delay);
    }
}

void UICongrats55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        UIBaseAni55::MyClick(btnTag, obj);
        return;
    }
    if (hasClaim) return;
    // Set before anything else, because the effects take time and a second press would start the
    // payout again.
    hasClaim = true;
    SetShown(btnClaim.Get(), false);
    UIEffect55* effect = UIEffect55::Find();
    if (!effect) {
        // Without the effect layer nothing can be credited; the screen still goes on.
        engine::Log::Error("UICongrats55: no effect layer, the reward is not credited");
        // The action is run before the closing starts, the same order as at the end of the full
        // chain.
        if (closCb) closCb();
        CloseAni(nullptr);
        return;
    }
    // The steps below run later, when the screen or the layer may be gone. Each holds both by Ref,
    // tests them first and ends the chain if one is missing.
    const engine::Ref<UICongrats55> self(this);
    const engine::Ref<UIEffect55> layer(effect);
    // These two helpers capture `this` and a local by reference, so they are for use within this
    // call only; the later steps find their items through self.
    auto item = [this](std::size_t i) { return i < arrFlyNode.size() ? arrFlyNode[i].Get() : nullptr; };
    auto from = [&item](std::size_t i) {
        engine::Transform* t = item(i);
        return t ? t->Position() : glm::vec3(0.0f);
    };
    const glm::vec3 coinFrom = from(0);
    SetShown(item(0), false);
    effect->AddJinBiEffect(
        coinFrom, addJinBi,
        [self, layer] {
            if (!self || !layer) return;
            UICongrats55& screen = *self;
            engine::Transform* diamond = screen.arrFlyNode.size() > 1 ? screen.arrFlyNode[1].Get() : nullptr;
            const glm::vec3 diamondFrom = diamond ? diamond->Position() : glm::vec3(0.0f);
            SetShown(diamond, false);
            // The diamonds start from the callback of the coins, so the two effects follow each
            // other instead of overlapping.
            layer->AddZuanShiEffect(
                diamondFrom, screen.addZuanShi,
                [self, layer] {
                    if (!self || !layer) return;
                    // Only the cards that are shown carry pieces.
                    std::vector<engine::Transform*> cards;
                    for (const engine::Ref<engine::Transform>& card : self->arrCard)
                        if (card && card->GetGameObject().ActiveSelf()) cards.push_back(card.Get());
                    layer->AddCardEffect(cards, [self] {
                        if (!self) return;
                        if (self->closCb) self->closCb();
                        self->CloseAni(nullptr);
                    });
                },
                true);
        },
        true);
}

void UICongrats55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("jinBiText", jinBiText);
    v("zuanShiText", zuanShiText);
    v("arrCard", arrCard);
    v("arrFlyNode", arrFlyNode);
    v("flyFromP", flyFromP);
    v("btnClaim", btnClaim);
}

void UICongrats55::Register() { engine::ComponentRegistry::Register<UICongrats55>("UICongrats55"); }
