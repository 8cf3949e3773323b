/*
 * Plays the reward flights and text tips above the other screens and credits coins and diamonds.
 * The balance is credited as a flight starts, and the icons then only make the counter catch up.
 * Fly sends the icons out, Arrive advances the counter for each, and the last one triggers the
 * pulse, the caller's callback and the release of the hold. Card flights follow the same ending
 * but credit nothing. While flights run, their target is moved under tragetContent, and _lifts
 * counts the flights per target so that it goes home after the last.
 */
#include "ui/screens/UIEffect55.h"

#include <algorithm>
#include <utility>

#include "core/App.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "ui/EUITYPE.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"
#include "ui/screens/BalanceDisplay.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIGameTop55.h"

// [SECTION] targets and crediting
// [SECTION] coin and diamond flights
// [SECTION] card flights
// [SECTION] tips
// [SECTION] lifting targets

struct UIEffect55::Flight {
    // Selects zuanShi when true and jinBi when false, both for the balance and for the text
    // format. Card flights leave it alone, as they have no counter. The whole struct is held by
    // shared_ptr in the tween callbacks, so it lives until the last of them is gone.
    bool diamonds = true;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Transform> holder;
    double from = 0.0;  // the balance before the credit
    float addCount = 0.0f;
    int count = 0;  // icons in flight
    std::function<void()> cb;
    // Taken when the flight starts and released after cb has run, so whatever cb starts still
    // begins under the hold.
    std::shared_ptr<UIBase::PlayAnctionHold> hold;
};

namespace {

// ---- [SECTION] targets and crediting

bool IsShown(const UIBase* screen) {
    // Being registered with the manager is not enough: the screen must be in the visible list of
    // its own level.
    if (!screen || !UIManager::Instance) return false;
    const auto visible = UIManager::Instance->VisibleList(screen->UILevelType);
    return std::find(visible.begin(), visible.end(), screen) != visible.end();
}

UIGameTop55* OpenTopBar() {
    UIManager* ui = UIManager::Instance;
    UIGameTop55* top = ui ? ui->GetCom<UIGameTop55>(EUITYPE::UIGameTop) : nullptr;
    return IsShown(top) ? top : nullptr;
}

// The redeem screen's diamond display while it is open, else the top bar's.
engine::Transform* DiamondTarget() {
    // The order of the types sets the priority. If the redeem screen is open but has no diamond
    // node, the search goes on to the top bar.
    UIManager* ui = UIManager::Instance;
    if (!ui) return nullptr;
    for (const EUITYPE type : {EUITYPE::UIWithdraw, EUITYPE::UIGameTop}) {
        auto* display = ui->GetCom<BalanceDisplay>(type);
        if (display && IsShown(ui->Registered(type)))
            if (engine::Transform* target = display->ZuanShiTarget()) return target;
    }
    return nullptr;
}

engine::Transform* CoinTarget() {
    UIGameTop55* top = OpenTopBar();
    return top ? top->jinBiNode.Get() : nullptr;
}

engine::Transform* CardTarget() {
    UIGameTop55* top = OpenTopBar();
    return top ? top->cardNode.Get() : nullptr;
}

void CreditDiamonds(float addCount) {
    if (!App::gameData) return;
    // Both totals grow by the same amount, and the notification follows so that it finds them
    // already updated.
    App::gameData->zuanShi += addCount;
    App::gameData->allZuanShi += addCount;
    WZManage::OnGetDiamond();
}

void CreditCoins(float addCount) {
    if (!App::gameData) return;
    App::gameData->jinBi += addCount;
    // The event carries the balance after the addition, not the amount gained.
    WZManage::SendEvent("get_coin", App::gameData->jinBi);
}

double Balance(bool diamonds) {
    if (!App::gameData) return 0.0;
    return diamonds ? App::gameData->zuanShi : static_cast<double>(App::gameData->jinBi);
}

std::string CounterText(bool diamonds, double value) {
    return diamonds ? WZManage::GetDiamondStr(value) : WZManage::GetJinBiStr(static_cast<float>(value));
}

// Calling an empty std::function throws, and callers may pass none, hence the test.
void Run(const std::function<void()>& cb) {
    if (cb) cb();
}

// The first hidden child of `holder`, or a copy of child 0 when every child is in use.
engine::GameObject* TakeFree(engine::Transform& holder) {
    // A hidden child already marked for destruction is passed over, since it would vanish in
    // mid-flight.
    for (engine::Transform* child : holder.Children())
        if (!child->GetGameObject().ActiveSelf() && !child->GetGameObject().IsDestroying())
            return &child->GetGameObject();
    // Child 0 serves as the pattern for copies, so a holder without children gives null and
    // callers must handle that.
    engine::Transform* first = holder.GetChild(0);
    if (!first) return nullptr;
    return engine::Instantiate(first->GetGameObject(), &holder);
}

void Destroy(engine::Transform& t) { t.GetGameObject().GetWorld().Destroy(&t.GetGameObject()); }

}  // namespace

// ---- [SECTION] coin and diamond flights

void UIEffect55::AddZuanShiEffect(glm::vec3 worldPos, float addCount, std::function<void()> cb, bool isFast) {
    // With no visible target or no icon holder the diamonds are still credited, the displays are
    // refreshed and cb runs before this method returns. A caller must therefore be ready for its
    // callback to come at once.
    engine::Transform* target = DiamondTarget();
    if (!target || !zuanShiEfParent) {
        engine::Log::Error("没获取到钻石节点");
        CreditDiamonds(addCount);
        WZManage::RefreshAllDiamondStr();
        Run(cb);
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->diamonds = true;
    // Read before the credit, because the counter climbs from the old balance: with 100 diamonds
    // and a gain of 50 it starts at 100 and ends at 150, although the stored balance is 150 from
    // the start.
    flight->from = Balance(true);
    screens::PlayEffect(MusicEnum::diamond_get);
    flight->hold = HoldPlayAnction();
    CreditDiamonds(addCount);
    flight->target = engine::Ref<engine::Transform>(target);
    flight->addCount = addCount;
    flight->cb = std::move(cb);
    Fly(zuanShiEfParent.Get(), zuanShiCount, worldPos, isFast, flight);
}

// Follows the same order as the diamond flight: old balance, hold, credit, then the icons. Coins
// have only the top bar as their target.
void UIEffect55::AddJinBiEffect(glm::vec3 worldPos, float addCount, std::function<void()> cb, bool isFast) {
    engine::Transform* target = CoinTarget();
    if (!target || !jinBiParent) {
        engine::Log::Error("没获取到金币节点");
        CreditCoins(addCount);
        WZManage::RefreshAllDiamondStr();
        Run(cb);
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->diamonds = false;
    flight->from = Balance(false);
    screens::PlayEffect(MusicEnum::diamond_get);
    flight->hold = HoldPlayAnction();
    CreditCoins(addCount);
    flight->target = engine::Ref<engine::Transform>(target);
    flight->addCount = addCount;
    flight->cb = std::move(cb);
    Fly(jinBiParent.Get(), jinBiCount, worldPos, isFast, flight);
}

void UIEffect55::Fly(engine::Transform* holder, int count, glm::vec3 worldPos, bool isFast,
                     const std::shared_ptr<Flight>& flight) {
    // Dereferenced without a test: both callers have returned already if the target is null.
    engine::Transform& target = *flight->target.Get();
    flight->holder = engine::Ref<engine::Transform>(holder);
    flight->counter = engine::Ref<engine::Text>(target.GetGameObject().GetComponentInChildren<engine::Text>(true));
    // At least one icon is needed, because the arrival of the last one ends the flight; with zero
    // the callback would never run.
    flight->count = std::max(count, 1);
    holder->GetGameObject().SetActive(true);
    LiftTarget(target);

    // Every icon starts at the reward's place; the holder itself stays where it is, so that two
    // flights of one kind can run at once.
    // On the holder's plane: a point given in front of or behind the interface still shows.
    glm::vec3 start = holder->InverseTransformPoint(worldPos);
    start.z = 0.0f;
    const float scatter = isFast ? kScatterTimeFast : kScatterTime;
    for (int i = 0; i < flight->count; ++i) {
        engine::GameObject* icon = TakeFree(*holder);
        if (!icon) {
            // When no icon can be had, its arrival is counted at once, so the flight still reaches
            // its last index and finishes.
            Arrive(flight, i);
            continue;
        }
        icon->SetActive(true);
        engine::Transform& t = icon->GetTransform();
        t.SetAsLastSibling();
        t.SetLocalScale(glm::vec3(1.0f));
        t.SetLocalPosition(start);
        // Each icon is scattered by up to 100 units on both axes, so the group spreads out before
        // it flies on.
        const glm::vec3 offset(static_cast<float>(engine::Random::Int(-100, 99)),
                               static_cast<float>(engine::Random::Int(-100, 99)), 0.0f);
        engine::Ref<engine::Transform> iconRef(&t);
        engine::Tweens::LocalMove(t, start + offset, scatter).SetOwner(*this).OnComplete([this, iconRef, flight, i] {
            // Both objects are looked up again, as either may have gone during the scatter.
            // Without a target the icon ends where it is, and the arrival is still reported.
            engine::Transform* icon = iconRef.Get();
            engine::Transform* to = flight->target.Get();
            if (!icon) return;
            const engine::Transform* aim = to && to->ChildCount() > 0 ? to->GetChild(0) : to;
            const glm::vec3 end = aim ? aim->Position() : icon->Position();
            // Icon i waits i times kFlyStagger after a scatter of equal length, so icons land in
            // index order. Arrive relies on this when it treats the highest index as the end of
            // the flight.
            engine::Tweens::Move(*icon, end, kFlyTime)
                .SetEase(engine::Ease::OutQuart)
                .SetDelay(kFlyStagger * static_cast<float>(i))
                .SetOwner(*this)
                .OnComplete([this, iconRef, flight, i] {
                    if (engine::Transform* arrived = iconRef.Get()) arrived->GetGameObject().SetActive(false);
                    Arrive(flight, i);
                });
        });
    }
}

void UIEffect55::Arrive(const std::shared_ptr<Flight>& flight, int index) {
    const int last = flight->count - 1;
    // The counter rises in equal steps from 0 to the full gain. For a gain of 50 with 6 icons,
    // last is 5 and index 2 shows 50 * 2 / 5 = 20 above the old balance. A single icon shows the
    // full gain, which also avoids dividing by zero.
    const double step = last > 0 ? static_cast<double>(flight->addCount) * index / last : flight->addCount;
    if (engine::Text* counter = flight->counter.Get())
        counter->SetText(CounterText(flight->diamonds, flight->from + step));
    screens::PlayEffect(MusicEnum::diamond_reach);
    engine::Transform* target = flight->target.Get();
    if (target)
        if (auto* burst = target->GetGameObject().GetComponentInChildren<engine::ParticleSystem>()) {
            // Stopped and cleared first, so that each arrival restarts the burst even if the
            // previous one is still playing.
            burst->Stop();
            burst->Clear();
            burst->Play();
        }
    if (index != last) return;
    // Runs once per flight, after the pulse. The counter is set from the stored balance here and
    // not from the flight's own sum, because another flight or a purchase may have changed it
    // meanwhile.
    auto finish = [this, flight] {
        if (engine::Transform* t = flight->target.Get()) DropTarget(*t);
        if (engine::Text* counter = flight->counter.Get())
            counter->SetText(CounterText(flight->diamonds, Balance(flight->diamonds)));
        // The holder stays shown while another flight of its kind still has icons out.
        if (engine::Transform* holder = flight->holder.Get()) {
            bool busy = false;
            for (engine::Transform* child : holder->Children()) busy = busy || child->GetGameObject().ActiveSelf();
            if (!busy) holder->GetGameObject().SetActive(false);
        }
        // The target is back home and the counter final before the caller goes on, so a callback
        // that closes its screen finds the interface in order.
        Run(flight->cb);
        if (flight->hold) flight->hold->Release();
    };
    if (target)
        Pulse(*target, std::move(finish));
    else
        finish();
}

// Grows the target to 1.1 and back in 0.3 seconds in all. The second step ends at exactly 1.0,
// whatever scale an overlapping pulse left behind.
void UIEffect55::Pulse(engine::Transform& target, std::function<void()> done) {
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(target, 1.1f, 0.2f))
        .Append(engine::Tweens::Scale(target, 1.0f, 0.1f))
        .AppendCallback(std::move(done))
        .SetOwner(*this);
}

// ---- [SECTION] card flights

void UIEffect55::AddCardEffect(const std::vector<engine::Transform*>& arrCard, std::function<void()> cb) {
    // Only shows the cards flying; crediting their contents is left to the caller. Without a
    // visible card node the cards stay where they are and cb runs at once.
    engine::Transform* target = CardTarget();
    if (!target) {
        engine::Log::Error("没有找到卡牌节点");
        Run(cb);
        return;
    }
    screens::PlayEffect(MusicEnum::diamond_get);
    auto flight = std::make_shared<Flight>();
    flight->hold = HoldPlayAnction();
    flight->target = engine::Ref<engine::Transform>(target);
    flight->cb = std::move(cb);
    LiftTarget(*target);

    std::vector<engine::Transform*> cards;
    // Null entries are dropped before counting, because the end is reached when the landings equal
    // flight->count, and a null card would never land.
    for (engine::Transform* card : arrCard)
        if (card) cards.push_back(card);
    flight->count = static_cast<int>(cards.size());
    // Shared by the callbacks of all cards, which each hold a copy of the pointer and raise the
    // same number.
    auto arrived = std::make_shared<int>(0);
    auto end = [this, flight] {
        engine::Transform* t = flight->target.Get();
        auto finish = [this, flight] {
            if (engine::Transform* lifted = flight->target.Get()) DropTarget(*lifted);
            Run(flight->cb);
            if (flight->hold) flight->hold->Release();
        };
        if (t)
            Pulse(*t, std::move(finish));
        else
            finish();
    };
    // With no cards the target still pulses and cb still runs, so the caller's sequence goes on.
    if (cards.empty()) {
        end();
        return;
    }
    const glm::vec3 aim = target->Position();
    for (engine::Transform* card : cards) {
        // The card comes back to its own place, hidden, so that its screen can show it again.
        engine::Ref<engine::Transform> parent(card->Parent());
        // The place among the siblings and the local position and scale are saved before the card
        // moves under this layer, since that move changes them.
        const int sibling = card->SiblingIndex();
        const glm::vec3 localPosition = card->LocalPosition();
        const glm::vec3 localScale = card->LocalScale();
        card->SetParent(&GetTransform(), true);
        card->SetAsLastSibling();
        engine::Ref<engine::Transform> cardRef(card);
        engine::Tweens::Scale(*card, 0.4f, kFlyTime).SetOwner(*this);
        engine::Tweens::Move(*card, aim, kFlyTime)
            .SetOwner(*this)
            .OnComplete([cardRef, parent, sibling, localPosition, localScale, arrived, flight, end] {
                screens::PlayEffect(MusicEnum::skin_reach);
                if (engine::Transform* c = cardRef.Get()) {
                    // The scale tween lasts as long as the move, so it is stopped before the old
                    // scale is restored; otherwise its last step could shrink the card again.
                    engine::Tweens::Kill(*c);
                    c->GetGameObject().SetActive(false);
                    if (engine::Transform* home = parent.Get()) {
                        c->SetParent(home, false);
                        c->SetSiblingIndex(sibling);
                        c->SetLocalPosition(localPosition);
                        c->SetLocalScale(localScale);
                    } else {
                        // Its own screen has gone, so nothing else would remove a card that now
                        // hangs under this layer.
                        Destroy(*c);
                    }
                }
                // Counted even when the card itself has gone, so that the last landing always ends
                // the flight.
                if (++*arrived == flight->count) end();
            });
    }
}

// ---- [SECTION] tips

void UIEffect55::ShowStrTip(const std::string& str) {
    if (!strTipContent) {
        engine::Log::Info("tip ", str);
        return;
    }
    // A hidden tip is reused and a copy is made only when all are showing, so several tips can be
    // on screen at once.
    engine::GameObject* tip = TakeFree(*strTipContent);
    if (!tip) return;
    if (auto* text = tip->GetComponentInChildren<engine::Text>(true)) text->SetText(Localization::GetValue(str));
    engine::Transform& t = tip->GetTransform();
    t.SetAsLastSibling();
    tip->SetActive(true);
    // A reused tip may still have tweens from its last showing; they are stopped before scale and
    // position are reset.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalPosition({0.0f, 150.0f, 0.0f});
    engine::Ref<engine::GameObject> tipRef(tip);
    // The tip pops in for 0.5 seconds, stands for 0.8 and rises from 150 to 350 in 0.5, so it is
    // free for reuse after 1.8 seconds.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.8f)
        .Append(engine::Tweens::LocalMoveY(t, 350.0f, 0.5f).SetEase(engine::Ease::Linear))
        .AppendCallback([tipRef] {
            if (engine::GameObject* shown = tipRef.Get()) shown->SetActive(false);
        })
        .SetOwner(*this);
}

// ---- [SECTION] lifting targets

void UIEffect55::LiftTarget(engine::Transform& target) {
    // Entries whose target has been destroyed are dropped first, as no DropTarget call will come
    // for them.
    std::erase_if(_lifts, [](const Lift& lift) { return !lift.target; });
    for (Lift& lift : _lifts)
        if (lift.target.Get() == &target) {
            // A target already lifted keeps its first record. Recording it again would store
            // tragetContent as its home, and it would never return to its screen.
            ++lift.flights;
            return;
        }
    Lift lift;
    lift.target = engine::Ref<engine::Transform>(&target);
    lift.parent = engine::Ref<engine::Transform>(target.Parent());
    lift.siblingIndex = target.SiblingIndex();
    lift.flights = 1;
    _lifts.push_back(lift);
    // Comes after the parent and sibling index are recorded, because it changes both. Without
    // tragetContent the target stays in place but its flights are still counted.
    if (tragetContent) target.SetParent(tragetContent.Get(), true);
}

void UIEffect55::DropTarget(engine::Transform& target) {
    for (auto it = _lifts.begin(); it != _lifts.end(); ++it) {
        if (it->target.Get() != &target) continue;
        // With two flights on one target the first to finish lowers the count from 2 to 1 and
        // leaves it lifted; the second takes it to 0 and sends it home.
        if (--it->flights > 0) return;
        engine::Transform* parent = it->parent.Get();
        const int sibling = it->siblingIndex;
        // Erasing invalidates the iterator, so parent and sibling index are copied out beforehand
        // and the loop is left right after.
        _lifts.erase(it);
        if (parent) {
            target.SetParent(parent, true);
            target.SetSiblingIndex(sibling);
        } else {
            // Its screen went while the flight ran; the lifted piece goes with it.
            Destroy(target);
        }
        return;
    }
}

// Gives null without a manager or an effect screen; callers test for it and decide how to go on
// without a flight.
UIEffect55* UIEffect55::Find() {
    return UIManager::Instance ? UIManager::Instance->GetCom<UIEffect55>(EUITYPE::UIEffect) : nullptr;
}

void UIEffect55::OnEnter() {
    UIBase::OnEnter();
    // The holders start hidden: Fly shows one when it is needed, and the last flight to leave it
    // idle hides it again.
    if (zuanShiEfParent) zuanShiEfParent->GetGameObject().SetActive(false);
    if (jinBiParent) jinBiParent->GetGameObject().SetActive(false);
}

// The layer has no buttons: every tag is one it does not handle.
void UIEffect55::MyClick(const std::string& btnTag, engine::GameObject* obj) { UIBase::MyClick(btnTag, obj); }

void UIEffect55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("zuanShiCount", zuanShiCount);
    v("jinBiCount", jinBiCount);
    v("zuanShiEfParent", zuanShiEfParent);
    v("jinBiParent", jinBiParent);
    v("tragetContent", tragetContent);
    v("strTipContent", strTipContent);
}

void UIEffect55::Register() { engine::ComponentRegistry::Register<UIEffect55>("UIEffect55"); }
