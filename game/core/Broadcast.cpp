/*
 * Keeps the one event table and does the checks around the templates in the header. Adding calls
 * OnListenerAdding, then stores the combined callback; removing calls OnListenerRemoving, takes
 * the targets out and ends with OnListenerRemoved. Both checks throw before a stored callback
 * changes.
 */
#include "core/Broadcast.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace GF {

std::map<std::string, std::any>& Broadcast::m_EventTable() {
    // Built on first use, so a listener registered during static initialization already finds a
    // table.
    static std::map<std::string, std::any> table;
    return table;
}

std::string Broadcast::FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence the release through free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Broadcast::OnListenerAdding(const std::string& eventName, const std::type_info& callBackType) {
    auto& table = m_EventTable();
    auto it = table.find(eventName);
    if (it == table.end()) {
        table.emplace(eventName, std::any{});
        return;
    }
    // An empty slot has no signature yet, so any callback type passes.
    if (it->second.has_value() && it->second.type() != callBackType)
        throw std::runtime_error("尝试为事件" + eventName + "添加不同类型的委托，当前事件对应的的委托是" +
                                 FullTypeName(it->second.type()) + "，要添加的委托类型是" + FullTypeName(callBackType));
}

void Broadcast::OnListenerRemoving(const std::string& eventName, const std::type_info& callBackType) {
    auto& table = m_EventTable();
    auto it = table.find(eventName);
    if (it == table.end()) throw std::runtime_error("移除监听错误:没有事件码" + eventName);
    if (!it->second.has_value()) throw std::runtime_error("移除监听错误:事件" + eventName + "没有对应的委托");
    if (it->second.type() != callBackType)
        throw std::runtime_error("移除监听错误:尝试为事件" + eventName + "移除不同类型的委托，当前委托类型为" +
                                 FullTypeName(it->second.type()) + ",要移除的委托的类型为" +
                                 FullTypeName(callBackType));
}

void Broadcast::OnListenerRemoved(const std::string& eventName) {
    auto& table = m_EventTable();
    // An emptied slot has to go: SendEnevt ignores an unknown name but throws on a slot without a
    // callback.
    if (auto it = table.find(eventName); it != table.end() && !it->second.has_value()) table.erase(it);
}

bool Broadcast::HasEvent(const std::string& eventName) {
    auto it = m_EventTable().find(eventName);
    return it != m_EventTable().end() && it->second.has_value();
}

void Broadcast::Clear() { m_EventTable().clear(); }

}  // namespace GF
