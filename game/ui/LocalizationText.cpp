/*
 * A label that shows the text for its key and looks it up again when the language changes,
 * listening from Awake until OnDestroy.
 */
#include "ui/LocalizationText.h"

#include <utility>

#include "engine/Fields.h"
#include "ui/Localization.h"
#include "ui/LocalizationEvent.h"

void LocalizationText::SetKey(std::string value) {
    key = std::move(value);
    SetText(Localization::GetValue(key));
}

void LocalizationText::OnLocalize() { SetText(Localization::GetValue(key)); }

void LocalizationText::Awake() {
    Text::Awake();
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, m_onLocalize);
    // AddListener does nothing while isOpen is false, and removing a callback when the event has
    // no entry throws, so remember whether it was added.
    m_listening = Localization::isOpen;
    OnLocalize();
    if (Localization::curFont && GetFont() != Localization::curFont) SetFont(Localization::curFont);
}

void LocalizationText::OnDestroy() {
    Text::OnDestroy();
    if (m_listening) LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, m_onLocalize);
    m_listening = false;
}

void LocalizationText::Fields(engine::FieldVisitor& v) {
    Text::Fields(v);
    v("key", key);
}
