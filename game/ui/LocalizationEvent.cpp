#include "ui/LocalizationEvent.h"

#include <stdexcept>

#include "ui/Localization.h"

std::map<LocalizationEventType, GF::CallBack<>> LocalizationEvent::dicEvents;

void LocalizationEvent::AddListener(LocalizationEventType eventType, const GF::CallBack<>& callback) {
    if (!Localization::isOpen) return;
    // Every entry holds the one callback type of this event, so the type check of a
    // mixed-type table cannot fail here.
    GF::CallBack<>& entry = dicEvents[eventType];
    entry = entry.Combine(callback);
}

void LocalizationEvent::RemoveListener(LocalizationEventType eventType, const GF::CallBack<>& callback) {
    if (!Localization::isOpen) return;
    auto it = dicEvents.find(eventType);
    if (it == dicEvents.end()) throw std::runtime_error("移除失败，事件码为空");
    if (it->second.Empty()) throw std::runtime_error("移除失败，对应事件为空");
    it->second = it->second.Remove(callback);
    if (it->second.Empty()) dicEvents.erase(it);
}

void LocalizationEvent::BroadCast(LocalizationEventType eventType) {
    if (!Localization::isOpen) return;
    auto it = dicEvents.find(eventType);
    if (it == dicEvents.end()) return;
    if (it->second.Empty()) throw std::runtime_error("广播事件错误，对应事件为空");
    const GF::CallBack<> callback = it->second;  // a listener may remove itself while called
    callback();
}
