/*
 * Opens, shows, stacks and closes screens. A new screen is instantiated, given its callback or
 * parameters, entered, registered and then shown; a registered one goes straight to being shown.
 * Showing parents the screen under its layer, inserts it into that layer's visible list and
 * recomputes which screen handles input. Closing takes it off the list and recomputes first, then
 * parks or destroys it. Screen code runs in the middle of these steps and may destroy the screen,
 * so liveness is checked again after such calls.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "ui/UIBase.h"
#include "ui/UIRoot.h"

UIManager* UIManager::Instance = nullptr;

namespace {

// A screen whose object is gone, or marked for destruction at the end of the frame, counts
// as absent.
UIBase* Live(const engine::Ref<UIBase>& ref) {
    UIBase* ui = ref.Get();
    return ui && !ui->GetGameObject().IsDestroying() ? ui : nullptr;
}

// Removes every occurrence, so "A(Clone)(Clone)" becomes "A".
void RemoveClone(std::string& name) {
    static const std::string kClone = "(Clone)";
    for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
}

}  // namespace

UIManager::~UIManager() {
    // Another manager may have woken since and taken Instance; only the manager it still points to
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void UIManager::Awake() {
    Instance = this;
    // The layer roots must be known before the first screen is shown, otherwise screens would land
    // directly under the screen root.
    if (UIRoot) UIRoot->Init();
    _dicUIObj.clear();
    _dicVisibleUIObj.clear();
    for (int layer = 0; layer < kEUILEVELTYPECount; ++layer) _dicVisibleUIObj[static_cast<EUILEVELTYPE>(layer)];
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIManager::Fields(engine::FieldVisitor& v) { v("UIRoot", UIRoot); }

// [SECTION] opening

void UIManager::OpenUI(EUITYPE uiType, std::function<void(UIBase*)> callBack) {
    if (UIBase* ui = Registered(uiType)) {
        OnGetUIObject(ui);
        return;
    }
    LoadUI(uiType, callBack);
}

void UIManager::OpenUI(EUITYPE uiType, std::vector<std::any> param) {
    if (UIBase* ui = Registered(uiType)) {
        OnGetUIObject(ui);
        return;
    }
    LoadUI(uiType, param);
}

void UIManager::LoadUI(EUITYPE uiType, const std::function<void(UIBase*)>& callBack) {
    UIBase* ui = CreateScreen(uiType);
    if (!ui) return;
    engine::Ref<UIBase> keep(ui);
    if (callBack) callBack(ui);
    // The callback may have destroyed the screen; the reference notices this, where the plain
    // pointer would dangle.
    if (!Live(keep)) return;
    ui->OnEnter();
    Register(uiType, ui);
}

void UIManager::LoadUI(EUITYPE uiType, const std::vector<std::any>& param) {
    UIBase* ui = CreateScreen(uiType);
    if (!ui) {
        // A screen hands its results back through the callbacks it was given, after it
        // closes; one that never opens never closes, so its callers' flow goes on now.
        for (const std::any& item : param) {
            // The cast matches only an item stored as exactly std::function<void()>; a lambda
            // stored directly, or any other type, is passed over, and so is an empty function.
            if (const auto* callback = std::any_cast<std::function<void()>>(&item); callback && *callback) (*callback)();
        }
        return;
    }
    engine::Ref<UIBase> keep(ui);
    ui->Init(param);
    if (!Live(keep)) return;
    ui->OnEnter();
    Register(uiType, ui);
}

UIBase* UIManager::CreateScreen(EUITYPE uiType) {
    const std::string path = std::string("UIPrefabs/") + ToString(uiType);
    const auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error("资源错误: ", path);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    if (!go) {
        engine::Log::Error("资源错误: ", path);
        return nullptr;
    }
    std::string name = go->Name();
    RemoveClone(name);
    go->SetName(std::move(name));
    UIBase* ui = go->GetComponent<UIBase>();
    if (!ui) {
        engine::Log::Error("资源错误: ", path, " has no screen behaviour");
        // The instance is already in the world, so it has to be removed when it turns out to hold
        // no screen.
        go->GetWorld().Destroy(go);
        return nullptr;
    }
    return ui;
}

void UIManager::Register(EUITYPE uiType, UIBase* ui) {
    // OnEnter may have closed or destroyed the screen already.
    engine::Ref<UIBase> ref(ui);
    if (!Live(ref)) return;
    // Registered before it is shown, so that code run by OnResume can already look the screen up.
    _dicUIObj[uiType] = ref;
    OnGetUIObject(ui);
}

void UIManager::OnGetUIObject(UIBase* ui) {
    // A screen already on its list is left alone: it is not placed again and gets no further
    // OnResume. A parked one passes, because closing took it off the list.
    if (!ui || UIHadInVisibleList(ui)) return;
    if (UIRoot) UIRoot->ShowUI(ui);
    AddVisibleUIObj(ui);
    RefreshHandleAbleUI();
}

// [SECTION] visible lists

void UIManager::PruneVisible(EUILEVELTYPE layer) {
    auto it = _dicVisibleUIObj.find(layer);
    if (it == _dicVisibleUIObj.end()) return;
    std::erase_if(it->second, [](const engine::Ref<UIBase>& r) { return !Live(r); });
}

bool UIManager::UIHadInVisibleList(UIBase* ui) const {
    if (!ui) return false;
    const auto it = _dicVisibleUIObj.find(ui->UILevelType);
    if (it == _dicVisibleUIObj.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [ui](const engine::Ref<UIBase>& r) { return r == ui; });
}

bool UIManager::AddVisibleUIObj(UIBase* ui) {
    if (!ui) return false;
    // The search below dereferences the entries, so dead ones have to go first.
    PruneVisible(ui->UILevelType);
    std::vector<engine::Ref<UIBase>>& list = _dicVisibleUIObj[ui->UILevelType];
    if (std::any_of(list.begin(), list.end(), [ui](const engine::Ref<UIBase>& r) { return r == ui; })) return false;
    // Before the first entry drawn at or after it; a screen drawn after every other one goes
    // to the front, so with equal SiblingIndex the screen shown last comes first.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [ui](const engine::Ref<UIBase>& r) { return r->SiblingIndex >= ui->SiblingIndex; });
    // With SiblingIndex values 1, 3 in the list, a 2 goes between them, giving 1, 2, 3, while a 5
    // finds no entry at or above it and goes to the front, giving 5, 1, 3.
    list.insert(at == list.end() ? list.begin() : at, engine::Ref<UIBase>(ui));
    return true;
}

void UIManager::RemoveVisibleUIObj(UIBase* ui) {
    if (!ui) return;
    auto it = _dicVisibleUIObj.find(ui->UILevelType);
    if (it != _dicVisibleUIObj.end()) {
        auto& list = it->second;
        const auto found =
            std::find_if(list.begin(), list.end(), [ui](const engine::Ref<UIBase>& r) { return r == ui; });
        if (found != list.end()) {
            list.erase(found);
            return;
        }
    }
    engine::Log::Warning("RemoveVisibleUIObj ", ui->GetGameObject().Name(), " not in VisibleList");
}

UIBase* UIManager::GetHandleAbleUI() {
    for (int layer = kEUILEVELTYPECount - 1; layer >= 0; --layer) {
        const auto level = static_cast<EUILEVELTYPE>(layer);
        // Pruning first means that a layer holding only dead screens counts as empty and that
        // front() is a live screen.
        PruneVisible(level);
        const auto it = _dicVisibleUIObj.find(level);
        if (it != _dicVisibleUIObj.end() && !it->second.empty()) return it->second.front().Get();
    }
    return nullptr;
}

void UIManager::RefreshHandleAbleUI() {
    UIBase* next = GetHandleAbleUI();
    UIBase* current = m_currentUI.Get();
    if (next == current) return;
    if (current) current->OnPause();
    // The switch happens between the two calls: OnPause still sees the old screen as CurrentUI,
    // OnResume already sees the new one. A current screen that no longer exists reads as null and
    // gets no OnPause.
    m_currentUI.Reset(next);
    if (next) next->OnResume();
}

std::vector<UIBase*> UIManager::VisibleList(EUILEVELTYPE layer) const {
    std::vector<UIBase*> out;
    const auto it = _dicVisibleUIObj.find(layer);
    if (it == _dicVisibleUIObj.end()) return out;
    // Dead entries are skipped here and stay in the list, since a const method cannot prune.
    for (const engine::Ref<UIBase>& r : it->second)
        if (UIBase* ui = Live(r)) out.push_back(ui);
    return out;
}

// [SECTION] closing and lookup

void UIManager::CloseUI(EUITYPE uiType) {
    if (UIBase* ui = Registered(uiType)) CloseUI(ui);
}

void UIManager::CloseUI(UIBase* uiObj) {
    engine::Ref<UIBase> ref(uiObj);
    if (!Live(ref)) return;
    // Off the list before the refresh, so the screen cannot be chosen again; if it was the current
    // one, its OnPause comes before its OnExit.
    RemoveVisibleUIObj(uiObj);
    RefreshHandleAbleUI();
    // OnPause above may have destroyed it.
    if (!Live(ref)) return;
    // Switched off by its own code: it stays where it is, registered, without OnExit.
    if (!uiObj->GetGameObject().ActiveSelf()) return;
    if (uiObj->UIOutType == EUIOUTTYPE::Hide) {
        if (UIRoot) UIRoot->HideUI(uiObj);
    } else {
        // Searched by object because the key is the type given to OpenUI, which need not equal the
        // UIType set on the template.
        std::erase_if(_dicUIObj, [uiObj](const auto& entry) { return entry.second == uiObj; });
        // Destruction takes effect at the end of the frame, so OnExit below still runs on an
        // existing object.
        uiObj->GetGameObject().GetWorld().Destroy(&uiObj->GetGameObject());
    }
    uiObj->OnExit();
}

UIBase* UIManager::Registered(EUITYPE uiType) const {
    const auto it = _dicUIObj.find(uiType);
    // A dying screen reads as null, so OpenUI creates a new one and Register overwrites the old
    // entry.
    return it == _dicUIObj.end() ? nullptr : Live(it->second);
}

std::vector<EUITYPE> UIManager::RegisteredTypes() const {
    std::vector<EUITYPE> out;
    for (const auto& [type, ref] : _dicUIObj)
        if (Live(ref)) out.push_back(type);
    return out;
}

engine::Camera* UIManager::UICamera() const { return UIRoot ? UIRoot->GetUICamera() : nullptr; }

// Replaces the record only, without OnPause or OnResume; the next refresh compares against this
// screen.
void UIManager::SetCurrentUI(UIBase* ui) { m_currentUI.Reset(ui); }
