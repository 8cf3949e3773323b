/*
 * Keeps one process-wide registry that links component names to factories and execution orders,
 * and C++ types back to names. Create stamps the registered name on the component it makes, and
 * ExecutionOrderOf uses that name first, falling back to a lookup by type.
 */
#include "engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Entry {
    std::type_index type;
    ComponentRegistry::Factory factory;
    int executionOrder;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOfType;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory, int executionOrder) {
    Registry& r = GetRegistry();
    // The name is copied here and moved on the next line, so the order of the two matters. If a
    // type is added under two names, both can create it, but NameOf returns the later one.
    r.nameOfType.insert_or_assign(type, name);
    r.byName.insert_or_assign(std::move(name), Entry{type, std::move(factory), executionOrder});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    Registry& r = GetRegistry();
    auto it = r.byName.find(name);
    if (it == r.byName.end() || !it->second.factory) return nullptr;
    std::unique_ptr<Component> c = it->second.factory();
    if (c) c->m_typeName = it->first;
    return c;
}

bool ComponentRegistry::Has(std::string_view name) { return GetRegistry().byName.count(name) != 0; }

std::string ComponentRegistry::NameOf(const Component& component) {
    Registry& r = GetRegistry();
    auto it = r.nameOfType.find(std::type_index(typeid(component)));
    return it == r.nameOfType.end() ? std::string{} : it->second;
}

int ComponentRegistry::ExecutionOrderOf(const Component& component) {
    Registry& r = GetRegistry();
    // The const reference keeps the temporary string from NameOf alive for the lookup below.
    const std::string& name = component.TypeName().empty() ? NameOf(component) : component.TypeName();
    auto it = r.byName.find(name);
    // Components without an entry run at order 0.
    return it == r.byName.end() ? 0 : it->second.executionOrder;
}

void ComponentRegistry::SetExecutionOrder(std::string_view name, int executionOrder) {
    Registry& r = GetRegistry();
    if (auto it = r.byName.find(name); it != r.byName.end()) it->second.executionOrder = executionOrder;
}

}  // namespace engine
