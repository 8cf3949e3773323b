/*
 * Turns JSON trees into game objects and game objects back into JSON; copying a live object does
 * both in turn. A build goes parent first: it creates the object, reads its transform and
 * component fields, then builds its children. References to other objects are paths that may name
 * objects not built yet, so a RefResolver collects them and looks them up once the whole tree
 * stands. BeginBuild and EndBuild on the World bracket the build, with the resolving inside them.
 * Writing takes the same fields through the same visitor type in the opposite mode.
 */
#include "engine/Prefab.h"

#include <fstream>

#include "engine/Behaviour.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {

namespace {

using nlohmann::json;

// Lenient readers: a member of the wrong type reads as its default, so that one bad member
// of a template costs that member and not the whole tree.
std::string StringOr(const json& node, const char* key, const std::string& fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool BoolOr(const json& node, const char* key, bool fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A missing member is normal and gives nullptr silently, while one of the wrong type is logged
// first; callers skip the list in both cases. The pointer leads into node and is valid as long as
// node is.
const json* ArrayAt(const json& node, const char* key, const std::string& source) {
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (!it->is_array()) {
        Log::Error(source, ": \"", key, "\" must be an array");
        return nullptr;
    }
    return &*it;
}

// Returns nullptr when node is not an object; other bad members are skipped or defaulted and the
// object still comes into being. References read here are not final until the caller runs
// refs.ResolveAll().
GameObject* BuildTree(const json& node, Transform* parent, RefResolver& refs, const std::string& source) {
    if (!node.is_object()) {
        Log::Error(source, ": an object must be a JSON object");
        return nullptr;
    }
    const std::string name = StringOr(node, "name", "GameObject");
    // Settled before creation because CreateObject takes it as an argument. A "rect" that is not
    // an object counts as absent.
    const bool rect = node.contains("rect") && node["rect"].is_object();
    GameObject* go = World::Current().CreateObject(name, parent, rect);
    if (node.contains("active") && !node["active"].is_boolean())
        Log::Error(source, ": \"active\" of ", name, " must be true or false");
    go->SetActive(BoolOr(node, "active", true));
    if (auto layer = node.find("layer"); layer != node.end() && layer->is_number_integer())
        go->SetLayer(layer->get<int>());

    if (auto t = node.find("transform"); t != node.end() && t->is_object()) {
        // The visitor takes its JSON by mutable reference, as writing needs, while node is const;
        // hence the copy.
        json data = *t;
        FieldVisitor v(FieldVisitor::Mode::Read, data, *go, &refs);
        // The qualified name bypasses virtual dispatch: for a RectTransform, the plain call would
        // run its own Fields, which looks for anchors and pivot, and those are in "rect".
        go->GetTransform().Transform::Fields(v);
    }
    if (rect) {
        json data = node["rect"];
        FieldVisitor v(FieldVisitor::Mode::Read, data, *go, &refs);
        go->GetTransform().Fields(v);
    }
    if (const json* list = ArrayAt(node, "components", source)) {
        for (const json& c : *list) {
            if (!c.is_object()) continue;
            const std::string type = StringOr(c, "type", "");
            if (!ComponentRegistry::Has(type)) {
                Log::Error(source, ": object ", name, " names unknown component type '", type, "'");
                continue;
            }
            Component* component = go->AddComponentByName(type);
            if (!component) continue;
            json data = c;
            FieldVisitor v(FieldVisitor::Mode::Read, data, *go, &refs);
            component->Fields(v);
            // "enabled" shares the JSON object with the component's own fields but is read here,
            // after them, since it belongs to Behaviour. When missing, it counts as true.
            if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(BoolOr(c, "enabled", true));
        }
    }
    if (const json* children = ArrayAt(node, "children", source))
        for (const json& child : *children) BuildTree(child, &go->GetTransform(), refs, source);
    return go;
}

// scope is the root of the tree being written and goes down the recursion unchanged. The visitors
// use it to tell references inside the copied tree from those leading out of it (see PathTo).
json SerializeTree(const GameObject& go, const GameObject& scope) {
    json node;
    node["name"] = go.Name();
    node["active"] = go.ActiveSelf();
    // Layer 0 is left out; BuildTree then makes no SetLayer call.
    if (go.Layer() != 0) node["layer"] = go.Layer();
    GameObject& self = const_cast<GameObject&>(go);
    {
        json t = json::object();
        FieldVisitor v(FieldVisitor::Mode::Write, t, self, nullptr, &scope);
        go.GetTransform().Transform::Fields(v);
        node["transform"] = std::move(t);
    }
    if (dynamic_cast<const RectTransform*>(&go.GetTransform())) {
        json r = json::object();
        FieldVisitor v(FieldVisitor::Mode::Write, r, self, nullptr, &scope);
        go.GetTransform().Fields(v);
        node["rect"] = std::move(r);
    }
    json components = json::array();
    for (const auto& c : go.Components()) {
        // The transform is listed among the components too, but is already written above under its
        // own members.
        if (c.get() == &go.GetTransform()) continue;
        // BuildTree recreates components by type name, so one without a name could not be built
        // again.
        if (c->TypeName().empty()) {
            Log::Warning("Instantiate: a component of ", go.Name(), " has no registered type and is not copied");
            continue;
        }
        json data = json::object();
        data["type"] = c->TypeName();
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) data["enabled"] = b->Enabled();
        FieldVisitor v(FieldVisitor::Mode::Write, data, self, nullptr, &scope);
        c->Fields(v);
        components.push_back(std::move(data));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : go.GetTransform().Children())
        children.push_back(SerializeTree(child->GetGameObject(), scope));
    node["children"] = std::move(children);
    return node;
}

// References are resolved before EndBuild, so they are assigned by the time the build is closed.
// The bracket is closed even when the tree yields no object and root is nullptr.
GameObject* BuildWithWake(const json& tree, Transform* parent, const std::string& source) {
    World& world = World::Current();
    RefResolver refs;
    world.BeginBuild();
    GameObject* root = BuildTree(tree, parent, refs, source);
    refs.ResolveAll();
    world.EndBuild();
    return root;
}

// what is the prefix of the log lines. On failure out keeps its former value, since parse throws
// before the assignment.
bool ReadJsonFile(const std::filesystem::path& file, json& out, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(what, ": cannot read ", file.string());
        return false;
    }
    try {
        out = json::parse(in);
    } catch (const json::exception& e) {
        Log::Error(what, ": ", file.string(), " is not valid JSON: ", e.what());
        return false;
    }
    return true;
}

}  // namespace

// [SECTION] references

void RefResolver::Defer(GameObject& owner, std::string path, std::function<void(GameObject*)> assign) {
    // The owner is held through a Ref because it may be gone when the path is looked up.
    m_pending.push_back({Ref<GameObject>(owner), std::move(path), std::move(assign)});
}

// A path starting with '/' is searched in the owner's world, any other from the owner's transform.
// An entry whose owner is gone is dropped silently; an unresolved path is logged and its assign is
// not called, so the field keeps what it had.
void RefResolver::ResolveAll() {
    for (Pending& p : m_pending) {
        GameObject* owner = p.owner.Get();
        if (!owner) continue;
        GameObject* target = nullptr;
        if (!p.path.empty() && p.path.front() == '/') {
            target = owner->GetWorld().Find(p.path);
        } else if (Transform* t = owner->GetTransform().Find(p.path)) {
            target = &t->GetGameObject();
        }
        if (!target) {
            Log::Error("unresolved reference '", p.path, "' from ", WorldPath(*owner));
            continue;
        }
        p.assign(target);
    }
    m_pending.clear();
}

// Walks from the object to its root, putting names in front: Sword under Hand under Player gives
// "/Player/Hand/Sword".
std::string WorldPath(const GameObject& object) {
    std::string path;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) path = "/" + t->GetGameObject().Name() + path;
    return path;
}

// Inside the scope the path is relative, so that it leads to the matching object in a copy; a
// target outside gets its world path, and the copy refers to the same outside object. From
// Player/Arm to Player/Leg/Foot, one step up gives "../" and the way down "Leg/Foot", together
// "../Leg/Foot". The climb ends at the scope root at the latest, which requires the owner to be
// within the scope.
std::string FieldVisitor::PathTo(const GameObject& target) const {
    if (!m_scope || !target.GetTransform().IsChildOf(&m_scope->GetTransform())) return WorldPath(target);
    // Up from the owner to the nearest common ancestor, then down to the target.
    std::string up;
    const Transform* common = &m_owner.GetTransform();
    while (!target.GetTransform().IsChildOf(common)) {
        up += "../";
        common = common->Parent();
    }
    std::string down;
    for (const Transform* t = &target.GetTransform(); t != common; t = t->Parent())
        down = down.empty() ? t->GetGameObject().Name() : t->GetGameObject().Name() + "/" + down;
    std::string path = up + down;
    // Nothing up and nothing down means the target is the owner itself.
    if (path.empty()) return ".";
    // A target that is an ancestor has no way down, so "../" becomes "..".
    if (path.back() == '/') path.pop_back();
    return path;
}

void FieldVisitor::ReportBadValue(const char* name, const std::string& why) const {
    Log::Error("field '", name, "' of ", WorldPath(m_owner), ": ", why);
}

// [SECTION] templates and scenes

GameObject* BuildObject(const json& tree, Transform* parent, const std::string& source) {
    return BuildWithWake(tree, parent, source);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Works on a copy, because the new name must not reach the prefab's own tree, which later
    // instances start from.
    json tree = prefab.tree;
    tree["name"] = StringOr(tree, "name", "GameObject") + "(Clone)";
    return BuildWithWake(tree, parent, prefab.path);
}

// The copy goes through JSON, so it carries what the Fields methods write and nothing else.
// Renaming the root does not break inner references: relative paths climb to the root with "../"
// and do not contain its name.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    json tree = SerializeObject(original);
    tree["name"] = original.Name() + "(Clone)";
    return BuildWithWake(tree, parent, original.Name());
}

json SerializeObject(const GameObject& object) { return SerializeTree(object, object); }

std::vector<GameObject*> BuildScene(const json& scene, const std::string& source) {
    std::vector<GameObject*> roots;
    auto objects = scene.find("objects");
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        Log::Error(source, ": a scene is {\"objects\": [...]}");
        return roots;
    }
    World& world = World::Current();
    // One resolver serves all roots, so an earlier root may refer to a later one.
    RefResolver refs;
    world.BeginBuild();
    for (const json& node : *objects)
        if (GameObject* go = BuildTree(node, nullptr, refs, source)) roots.push_back(go);
    refs.ResolveAll();
    world.EndBuild();
    return roots;
}

// True means that the file was found, parsed and had an "objects" member; trouble with single
// objects is logged by the build and does not change the result.
bool LoadScene(std::string_view name) {
    auto file = Resources::Current().FindAssetFile(std::string(name) + ".json");
    if (!file) {
        Log::Error("LoadScene: no scene ", name);
        return false;
    }
    json scene;
    if (!ReadJsonFile(*file, scene, "LoadScene")) return false;
    if (!scene.is_object() || !scene.contains("objects")) {
        Log::Error("LoadScene: ", file->string(), " has no \"objects\" list");
        return false;
    }
    BuildScene(scene, file->string());
    return true;
}

void RegisterPrefabLoader() {
    Resources::RegisterLoader<Prefab>({".json"}, [](const std::filesystem::path& file) -> std::shared_ptr<Prefab> {
        auto prefab = std::make_shared<Prefab>();
        if (!ReadJsonFile(file, prefab->tree, "Resources")) return nullptr;
        if (!prefab->tree.is_object()) {
            Log::Error("Resources: ", file.string(), " is not an object template");
            return nullptr;
        }
        // Kept so that Instantiate can name the file in its error lines.
        prefab->path = file.string();
        return prefab;
    });
}

}  // namespace engine
