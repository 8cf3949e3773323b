#pragma once
// LocalizationEvent: the language-change event. Listeners are parameterless callbacks, run
// in the order they were added. Registration errors raise std::runtime_error. While
// Localization::isOpen is false nothing is added, removed or called.

#include <cstdint>
#include <map>

#include "core/CallBack.h"

enum class LocalizationEventType : std::int32_t { ChangeLanguage = 0 };

class LocalizationEvent {
public:
    static std::map<LocalizationEventType, GF::CallBack<>> dicEvents;

    static void AddListener(LocalizationEventType eventType, const GF::CallBack<>& callback);
    // Takes out exactly the targets `callback` added; an entry left empty is removed.
    static void RemoveListener(LocalizationEventType eventType, const GF::CallBack<>& callback);
    static void BroadCast(LocalizationEventType eventType);
};
