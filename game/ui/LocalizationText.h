#pragma once
// LocalizationText: a text label that shows the translation of its `key`. It fills itself
// when it wakes (taking the run's font) and again on every language change, until it is
// destroyed. Setting Key re-texts it at once; a key without a row shows unchanged, which
// screens use for composed texts.

#include <string>

#include "core/CallBack.h"
#include "engine/Text.h"

class LocalizationText : public engine::Text {
public:
    const std::string& Key() const { return key; }
    void SetKey(std::string value);

    // Listener of the language change: text = the translation of key.
    void OnLocalize();

    void Awake() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

    std::string key;

private:
    GF::CallBack<> m_onLocalize{[this] { OnLocalize(); }};
    bool m_listening = false;
};
