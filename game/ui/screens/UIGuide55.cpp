// The redeem tutorial.
//
// [SECTION] step runner   [SECTION] steps   [SECTION] redeem page   [SECTION] showing a step

#include "ui/screens/UIGuide55.h"

#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "puzzle/GameManager.h"
#include "ui/Localization.h"
#include "ui/LocalizationText.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"
#include "ui/screens/UIWithdraw55.h"
#include "ui/screens/UIWithdrawChild55.h"

namespace {

// The game screen's swipe hint, scaled to `scale`.
void ScaleSwipeHint(float scale) {
    UIManager* ui = screens::Ui();
    UIGame55* game = ui ? ui->GetCom<UIGame55>(EUITYPE::UIGame) : nullptr;
    if (game && game->guide) game->guide->GetTransform().SetLocalScale(glm::vec3(scale));
}

// The shared click guards of the screens (the level controller's input lock and a running
// screen animation). The tutorial's controls all take the animated click, whose guards
// change nothing, so after a press they still tell whether the screen took it.
bool ClicksRefused() {
    const GameManager* gm = App::GameManager;
    return gm && (gm->interval() > 0.0f || gm->isPlayAnction());
}

// The tip bubble's width where the screen allows it.
constexpr float kTipWidth = 720.0f;

engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

// The number as the tip prints it: whole numbers without decimals.
std::string NumberText(float value) {
    if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

}  // namespace

// [SECTION] step runner

void UIGuide55::OnEnter() {
    UIBase::OnEnter();
    ChangeGuideShow(false);
    nextGuide = [this] { WZGuide1(); };
}

void UIGuide55::LateUpdate() {
    // A popup that comes over the step's screen (a level's chests over the top bar) sends the
    // step aside until its screen is free again.
    if (_step && _step->shownWhile && !_step->shownWhile()) {
        std::function<void()> again = _step->again;
        PutBack();
        ChangeGuideShow(false);
        nextGuide = std::move(again);
    }
    if (nextGuide) {
        // A step clears nextGuide once its screen is ready; until then it is tried again.
        const std::function<void()> step = nextGuide;
        step();
    }
    Follow();
}

void UIGuide55::OnExit() {
    PutBack();
    UIBase::OnExit();
}

void UIGuide55::OnDestroy() { PutBack(); }

// [SECTION] steps

UIGameTop55* UIGuide55::TopBar() const {
    UIManager* ui = screens::Ui();
    UIGameTop55* top = ui ? ui->GetCom<UIGameTop55>(EUITYPE::UIGameTop) : nullptr;
    // The top bar shown with its diamond button, and no popup over it.
    if (!top || !ui->UIHadInVisibleList(top) || !top->btnZuanSi || !ui->VisibleList(EUILEVELTYPE::Pop).empty())
        return nullptr;
    return top;
}

void UIGuide55::WZGuide1() {
    UIGameTop55* top = TopBar();
    if (!top || !top->btnZuanSi->GetGameObject().ActiveInHierarchy()) return;
    nextGuide = nullptr;
    if (!_stepOneSent) WZManage::SendEvent("guide_01");  // once, however often the step steps aside
    _stepOneSent = true;
    ScaleSwipeHint(0.0f);
    ShowGuide(top->btnZuanSi.Get(), "Enter redeem Page", [this] { nextGuide = [this] { WZGuide2(); }; }, false);
    KeepWhile([this] { return TopBar() != nullptr; }, [this] { WZGuide1(); });
}

void UIGuide55::WZGuide2() {
    if (!RedeemPage()) return;
    nextGuide = nullptr;
    SetDelay(
        [this] {
            UIWithdraw55* page = RedeemPage();
            if (!page) {
                // Closed meanwhile: lead the player back to it; busy: wait for it again.
                const bool open = screens::Ui() && screens::Ui()->Registered(EUITYPE::UIWithdraw);
                if (open)
                    nextGuide = [this] { WZGuide2(); };
                else
                    nextGuide = [this] { WZGuide1(); };
                return;
            }
            ShowGuide(page->guidTarget1.Get(), "You can choose one of the games you want to redeem.",
                      [this] { nextGuide = [this] { WZGuide3(); }; }, false);
            KeepWhile([this] { return RedeemPage() != nullptr; }, AgainOnPage(&UIGuide55::WZGuide2));
        },
        0.7f);
}

void UIGuide55::WZGuide3() {
    ShowPageStep([](const UIWithdraw55& p) { return p.guidTarget2.Get(); },
                 "Collect enough diamonds to redeem to your player ID.", &UIGuide55::WZGuide3,
                 &UIGuide55::WZGuide4);
}

void UIGuide55::WZGuide4() {
    ShowPageStep([](const UIWithdraw55& p) { return p.guidTarget3.Get(); }, LevelTip(WZManage::diamond_maxLevel),
                 &UIGuide55::WZGuide4, &UIGuide55::WZGuide5);
}

void UIGuide55::WZGuide5() {
    ShowPageStep([](const UIWithdraw55& p) { return p.guidTarget4.Get(); },
                 "You can also exchange gold coins for diamonds.", &UIGuide55::WZGuide5,
                 &UIGuide55::WZGuide6);
}

void UIGuide55::WZGuide6() {
    UIWithdraw55* page = RedeemPage();
    if (!page) return;
    nextGuide = nullptr;
    ShowGuide(
        page->guidTarget5.Get(), "",
        [] {
            if (App::gameData) App::gameData->hasGuide = 1;
            WZManage::SendEvent("guide_02");
            ScaleSwipeHint(1.0f);
        },
        true);
    KeepWhile([this] { return RedeemPage() != nullptr; }, AgainOnPage(&UIGuide55::WZGuide6));
}

std::function<void()> UIGuide55::AgainOnPage(void (UIGuide55::*step)()) {
    return [this, step] {
        UIManager* ui = screens::Ui();
        if (ui && ui->Registered(EUITYPE::UIWithdraw))
            (this->*step)();
        else
            nextGuide = [this] { WZGuide1(); };  // the page has closed: lead the player back to it
    };
}

void UIGuide55::ShowPageStep(engine::Transform* (*target)(const UIWithdraw55&), const std::string& tip,
                             void (UIGuide55::*step)(), void (UIGuide55::*next)()) {
    UIWithdraw55* page = RedeemPage();
    if (!page) return;
    auto then = [this, next] { nextGuide = [this, next] { (this->*next)(); }; };
    engine::Transform* control = OnShownPage(*page, target(*page));
    nextGuide = nullptr;
    // A section the page hides (the level order once it is made) is skipped.
    if (!control || !control->GetGameObject().ActiveInHierarchy()) {
        then();
        return;
    }
    ShowGuide(control, tip, then, false);
    KeepWhile([this] { return RedeemPage() != nullptr; }, AgainOnPage(step));
}

std::string UIGuide55::LevelTip(float maxLevel) {
    std::string text = Localization::GetValue("You need to complete Lv.300");
    const std::string number = NumberText(maxLevel);
    for (std::size_t at = text.find("300"); at != std::string::npos; at = text.find("300", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

// [SECTION] redeem page

UIWithdraw55* UIGuide55::RedeemPage() const {
    UIManager* ui = screens::Ui();
    UIWithdraw55* page = ui ? ui->GetCom<UIWithdraw55>(EUITYPE::UIWithdraw) : nullptr;
    if (!page || !ui->UIHadInVisibleList(page) || page->uiBtnIsPrass) return nullptr;
    const std::vector<UIBase*> popups = ui->VisibleList(EUILEVELTYPE::Pop);
    if (popups.empty() || popups.front() != page) return nullptr;
    // The game pages slide when a tab is pressed; a step waits until the shown one stands.
    const int shown = page->selectIndex;
    // Nor while a press on it is still being answered.
    if (shown >= 0 && shown < static_cast<int>(page->arrPage.size()) && page->arrPage[shown] &&
        (std::abs(page->arrPage[shown]->GetTransform().LocalPosition().x) > 0.5f || page->arrPage[shown]->uiBtnIsPrass))
        return nullptr;
    return page;
}

engine::Transform* UIGuide55::OnShownPage(const UIWithdraw55& page, engine::Transform* target) const {
    if (!target) return nullptr;
    const int shown = page.selectIndex;
    if (shown < 0 || shown >= static_cast<int>(page.arrPage.size()) || !page.arrPage[shown]) return target;
    for (const auto& each : page.arrPage) {
        if (!each) continue;
        engine::Transform& root = each->GetTransform();
        if (!target->IsChildOf(&root) || &root == &page.arrPage[shown]->GetTransform()) continue;
        std::string path;
        for (engine::Transform* t = target; t && t != &root; t = t->Parent())
            path = t->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
        if (engine::Transform* same = page.arrPage[shown]->GetTransform().Find(path)) return same;
    }
    return target;
}

// [SECTION] showing a step

void UIGuide55::ShowGuide(engine::Transform* target, const std::string& tipStr, std::function<void()> cb,
                          bool isDestory, std::optional<float> tipNodeY) {
    if (!target || !content) {
        engine::Log::Error("UIGuide55: no control to show the step on");
        return;
    }
    PutBack();
    ChangeGuideShow(true);
    Step step;
    step.target = target;
    step.parent = target->Parent();
    step.siblingIndex = target->SiblingIndex();
    step.cb = std::move(cb);
    step.isDestory = isDestory;
    step.tipNodeY = tipNodeY;
    _step = std::move(step);
    // Lift the target: under a holder standing where its parent stands, its own placement
    // unchanged.
    if (!_holder) {
        engine::GameObject* holder = engine::GameObject::Create("lifted", content.Get(), true);
        _holder = AsRect(&holder->GetTransform());
    }
    if (_holder) {
        if (engine::RectTransform* from = AsRect(_step->parent.Get())) {
            _holder->SetPivot(from->Pivot());
            _holder->SetSizeDelta(from->GetRect().Size());
        }
        Follow();
        target->SetParent(_holder.Get(), false);
    }
    if (tipNode) tipNode->GetGameObject().SetActive(!tipStr.empty());
    if (tipText) tipText->SetKey(tipStr);
    // The buttons that end the step: the target's own, or else every active one inside it;
    // a target without any makes the mask catch the touch instead.
    std::vector<engine::Button*> buttons;
    if (auto* own = target->GetGameObject().GetComponent<engine::Button>()) {
        buttons.push_back(own);
    } else {
        std::vector<engine::Transform*> open{target};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (!t->GetGameObject().ActiveInHierarchy()) continue;
            if (auto* b = t->GetGameObject().GetComponent<engine::Button>(); b && t != target) buttons.push_back(b);
            for (engine::Transform* child : t->Children()) open.push_back(child);
        }
    }
    auto* maskImage = mask ? mask->GetGameObject().GetComponent<engine::Image>() : nullptr;
    if (maskImage) maskImage->raycastTarget = buttons.empty();
    if (buttons.empty())
        if (auto* own = mask ? mask->GetGameObject().GetComponent<engine::Button>() : nullptr) buttons.push_back(own);
    for (engine::Button* button : buttons)
        _step->listeners.emplace_back(button, button->onClick.AddListener([this](engine::GameObject*) {
            if (!ClicksRefused()) EndStep();  // a refused press leaves the step shown
        }));
    Follow();
}

void UIGuide55::KeepWhile(std::function<bool()> shownWhile, std::function<void()> again) {
    if (!_step) return;
    _step->shownWhile = std::move(shownWhile);
    _step->again = std::move(again);
}

void UIGuide55::EndStep() {
    if (!_step) return;
    const bool isDestory = _step->isDestory;
    const std::function<void()> cb = _step->cb;
    PutBack();
    if (cb) cb();
    OverGuide(isDestory);
}

void UIGuide55::PutBack() {
    if (!_step) return;
    Step step = std::move(*_step);
    _step.reset();
    for (auto& [button, id] : step.listeners)
        if (button) button->onClick.RemoveListener(id);
    if (auto* maskImage = mask ? mask->GetGameObject().GetComponent<engine::Image>() : nullptr)
        maskImage->raycastTarget = false;
    if (!step.target || step.target->Parent() != _holder.Get()) return;
    if (step.parent) {
        step.target->SetParent(step.parent.Get(), false);
        step.target->SetSiblingIndex(step.siblingIndex);
    } else {
        // Its screen has gone while it was lifted: it goes with it.
        step.target->GetGameObject().GetWorld().Destroy(&step.target->GetGameObject());
    }
}

void UIGuide55::Follow() {
    if (!_step || !_step->target) return;
    if (_holder && content && _step->parent) {
        engine::Transform& parent = *_step->parent;
        _holder->SetPosition(parent.Position());
        _holder->SetRotation(parent.Rotation());
        _holder->SetLocalScale(parent.LossyScale() / content->LossyScale());
    }
    engine::Transform& target = *_step->target;
    engine::RectTransform* rect = AsRect(&target);
    const glm::vec2 size = rect ? rect->GetRect().Size() : glm::vec2(0.0f);
    const glm::vec3 centre = rect ? target.TransformPoint(glm::vec3(rect->GetRect().Center(), 0.0f)) : target.Position();
    const glm::vec2 scale = _holder ? glm::vec2(_holder->LocalScale()) : glm::vec2(1.0f);
    float maskHeight = size.y * scale.y + 10.0f;
    if (mask) {
        mask->SetPosition(centre);
        mask->SetSizeDelta(size * scale + glm::vec2(10.0f));
        maskHeight = mask->SizeDelta().y;
    }
    bool tipBelow = false;
    if (tipNode) {
        // A narrow screen (a tall phone shows less of the design's width) narrows the bubble.
        auto* bubble = AsRect(tipNode.Get());
        auto* screen = AsRect(&GetTransform());
        if (bubble && screen && screen->GetRect().width > 0.0f)
            bubble->SetSizeDelta({std::min(kTipWidth, screen->GetRect().width - 40.0f), bubble->SizeDelta().y});
        const float t = content ? content->InverseTransformPoint(centre).y : centre.y;
        const float y = _step->tipNodeY ? *_step->tipNodeY : TipY(t, maskHeight);
        tipNode->SetLocalPosition(glm::vec3(0.0f, y, 0.0f));
        tipBelow = tipNode->GetGameObject().ActiveSelf() && y < t;
    }
    // The hand comes from the side away from the tip: mirrored to point down when the tip is below.
    if (hand) {
        hand->SetPosition(centre);
        hand->SetLocalScale(glm::vec3(1.0f, tipBelow ? -1.0f : 1.0f, 1.0f));
    }
}

float UIGuide55::TipY(float targetY, float maskHeight) {
    return targetY > 170.4f ? targetY - maskHeight / 2 - 80 : targetY + maskHeight / 2 + 80;
}

void UIGuide55::ChangeGuideShow(bool isShow) {
    engine::GameObject& go = GetGameObject();
    auto* group = go.GetComponent<engine::CanvasGroup>();
    if (!group) group = go.AddComponent<engine::CanvasGroup>();
    group->alpha = isShow ? 1.0f : 0.0f;
}

void UIGuide55::OverGuide(bool isDestory) {
    if (isDestory)
        screens::CloseUI(EUITYPE::UIGuide);
    else
        ChangeGuideShow(false);
}

void UIGuide55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("mask", mask);
    v("content", content);
    v("tipNode", tipNode);
    v("tipText", tipText);
    v("hand", hand);
}

void UIGuide55::Register() { engine::ComponentRegistry::Register<UIGuide55>("UIGuide55"); }
