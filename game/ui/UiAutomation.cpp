#include "ui/UiAutomation.h"

#include <string>

#include "core/App.h"
#include "core/BaseScene.h"
#include "engine/Automation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/Transform.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

engine::GameObject* FindByName(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    // Hidden objects are found too, so that a hidden target is reported as hidden.
    root.VisitTree(true, [&](const engine::GameObject& go) {
        if (go.Name() == name) found = const_cast<engine::GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

// `rest` below the screen: a relative path, or an object name anywhere below it (depth
// first), optionally followed by a path from that object.
engine::GameObject* FindBelow(engine::GameObject& screen, std::string_view rest) {
    if (rest.empty()) return &screen;
    const std::size_t slash = rest.find('/');
    if (slash != std::string_view::npos)
        if (engine::Transform* t = screen.GetTransform().Find(rest)) return &t->GetGameObject();
    for (engine::Transform* child : screen.GetTransform().Children()) {
        engine::GameObject* first = FindByName(child->GetGameObject(), rest.substr(0, slash));
        if (!first) continue;
        if (slash == std::string_view::npos) return first;
        if (engine::Transform* t = first->GetTransform().Find(rest.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
}

nlohmann::json Names(const std::vector<UIBase*>& screens) {
    nlohmann::json out = nlohmann::json::array();
    for (const UIBase* ui : screens) out.push_back(ToString(ui->UIType));
    return out;
}

}  // namespace

nlohmann::json UiAutomation::Screens() {
    const UIManager* manager = UIManager::Instance;
    nlohmann::json registered = nlohmann::json::array();
    nlohmann::json visible = nlohmann::json::object();
    for (int layer = 0; layer < kEUILEVELTYPECount; ++layer) {
        const auto level = static_cast<EUILEVELTYPE>(layer);
        visible[ToString(level)] = manager ? Names(manager->VisibleList(level)) : nlohmann::json::array();
    }
    if (manager)
        for (EUITYPE type : manager->RegisteredTypes()) registered.push_back(ToString(type));
    const UIBase* current = manager ? manager->CurrentUI() : nullptr;
    return {{"registered", std::move(registered)},
            {"visible", std::move(visible)},
            {"current", current ? ToString(current->UIType) : ""}};
}

bool UiAutomation::Click(std::string_view target) {
    const std::size_t slash = target.find('/');
    const std::string_view screenName = target.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
    const auto type = EUITYPEFromName(screenName);
    if (!type) {
        engine::Log::Warning("click: unknown screen ", screenName);
        return false;
    }
    UIManager* manager = UIManager::Instance;
    UIBase* screen = manager ? manager->Registered(*type) : nullptr;
    engine::GameObject* root = screen ? &screen->GetGameObject() : nullptr;
    // The test panel is no managed screen: its identifier names the scene's panel object.
    if (!screen && *type == EUITYPE::TestUi && App::BaseScene && App::BaseScene->test) {
        root = App::BaseScene->test.Get();
        if (!root->ActiveInHierarchy()) {
            engine::Log::Warning("click: the test panel is not shown");
            return false;
        }
    } else if (!screen) {
        engine::Log::Warning("click: screen ", screenName, " is not open");
        return false;
    } else if (!manager->UIHadInVisibleList(screen)) {
        engine::Log::Warning("click: screen ", screenName, " is not shown");
        return false;
    }
    engine::GameObject* object = FindBelow(*root, rest);
    if (!object) {
        engine::Log::Warning("click: no object ", target);
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        engine::Log::Warning("click: ", target, " is not active");
        return false;
    }
    // An element scaled to nothing (the top bar's alternating buttons between their turns)
    // cannot be tapped: a tap at its centre would land on whatever stands beneath it.
    const glm::vec3 scale = object->GetTransform().LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        engine::Log::Warning("click: ", target, " is scaled to nothing");
        return false;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&object->GetTransform());
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(*object);
    if (!rect || !canvas) {
        engine::Log::Warning("click: ", target, " is not an interface element");
        return false;
    }
    // The same tap as the toolkit's own: the centre of the rectangle as the canvas's camera
    // sees it, a touch down now and up on the next frame through the input path.
    canvas->UpdateRootPlacement();
    const glm::vec3 centre = rect->TransformPoint(glm::vec3(rect->GetRect().Center(), 0.0f));
    const glm::vec2 point = engine::RectTransformUtility::WorldToScreenPoint(canvas->DrawingCamera(), centre);
    engine::Input& input = engine::Input::Current();
    input.QueueTouch(0, point, engine::TouchEvent::Down);
    input.QueueTouch(0, point, engine::TouchEvent::Up);
    return true;
}

void UiAutomation::Register() {
    engine::automation::SetDumpProvider("screens", [] { return Screens(); });
    engine::automation::SetActionHandler("click", [](const nlohmann::json& action) {
        const auto it = action.find("click");
        if (it == action.end() || !it->is_string()) {
            engine::Log::Warning("click: expected {\"click\": \"SCREEN/object\"}");
            return false;
        }
        return Click(it->get<std::string>());
    });
}
