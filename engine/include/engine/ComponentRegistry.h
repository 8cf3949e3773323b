#pragma once
// ComponentRegistry: creates components by type name, as templates and scenes name them,
// and keeps each type's execution order (lower wakes and updates first; default 0).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name, int executionOrder = 0) {
        Add(
            std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, executionOrder);
    }
    // Registers a type that code adds by hand (AddComponent<T>) but templates cannot name
    // alone, e.g. an abstract base's execution order.
    static void Add(std::string name, std::type_index type, Factory factory, int executionOrder);

    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::string NameOf(const Component& component);
    static int ExecutionOrderOf(const Component& component);
    // Changes the order of a registered type (before its objects are created).
    static void SetExecutionOrder(std::string_view name, int executionOrder);
};

}  // namespace engine
