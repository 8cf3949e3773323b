#pragma once
// Templates and scenes: object trees stored as JSON and built into the world.
//
// An object:  {"name": "Panel", "active": true,
//              "transform": {"position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1]},
//              "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                       "anchoredPosition": [0,0], "sizeDelta": [0,0]},
//              "components": [{"type": "CanvasGroup", "enabled": true, "alpha": 0.5}],
//              "children": [ ...objects... ]}
// "rect" makes the transform a RectTransform (its "transform" keeps z, rotation and scale).
// A template file holds one object; a scene file holds {"objects": [ ...roots... ]}.
// Templates load from "Resources/<path>.json"; scenes from "<root>/<name>.json".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    nlohmann::json tree;
    std::string path;  // the resource path it was loaded from, for messages
};

// Builds a copy of the template; the root is named like the template's root plus "(Clone)".
// Awake and OnEnable of the new behaviours run inside this call, after all references of the
// copy have been resolved, in execution order and then tree order.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Copies a live object through its serialized fields (references into the copied tree point
// into the copy; references outside it stay as they were).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

// Builds one object tree from JSON without the "(Clone)" suffix.
GameObject* BuildObject(const nlohmann::json& tree, Transform* parent, const std::string& source);
// Serializes a live object tree into the template format.
nlohmann::json SerializeObject(const GameObject& object);

// Loads "<asset root>/<name>.json" (e.g. "Scenes/Main") and builds its roots; false with an
// error line when the scene is missing or malformed.
bool LoadScene(std::string_view name);
// Builds the roots of a scene document (for tests and tools).
std::vector<GameObject*> BuildScene(const nlohmann::json& scene, const std::string& source);

// Registers the Prefab loader with Resources (done by the runtime).
void RegisterPrefabLoader();

}  // namespace engine
