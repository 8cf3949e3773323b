#include "ui/screens/GiftBird.h"

#include <string_view>
#include <typeindex>

#include <glm/glm.hpp>

#include "core/App.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"

namespace {

engine::GameObject* Bird() {
    GameManager* gm = App::GameManager;
    MapManage55* map = gm ? gm->MapManage : nullptr;
    return map ? map->niaoCom.Get() : nullptr;
}

// Calls `method` on the bird with `value` (a method without parameter ignores it).
template <class Value>
void Call(std::string_view method, const Value& value) {
    engine::GameObject* bird = Bird();
    if (!bird) return;
    const engine::MethodRegistry::Invoker* invoker = nullptr;
    engine::Component* behaviour = engine::MethodRegistry::Find(*bird, method, &invoker);
    if (behaviour && invoker) (*invoker)(*behaviour, nullptr, &value, std::type_index(typeid(Value)));
}

void Call(std::string_view method) { Call(method, nullptr); }

}  // namespace

namespace screens {

void PauseGiftBird() { Call("PauseMove"); }

void RestoreGiftBird() { Call("RestoreMove"); }

void StartGiftTutorialFlight() {
    GameManager* gm = App::GameManager;
    if (!gm) return;
    const glm::vec3 size = gm->size;
    Call("RefreshSet2", size);
}

}  // namespace screens
