#pragma once
// The body of an information popup: the localized text of `key` in the font of the run's
// language. A right-to-left language's paragraphs start at the right edge of the box.

#include <string>

#include "engine/Text.h"
#include "ui/Localization.h"

namespace screens {

inline void ShowInfoText(engine::Text* body, const std::string& key) {
    if (!body) return;
    if (Localization::curFont) body->SetFont(Localization::curFont);
    const int alignment = static_cast<int>(body->Alignment());
    const int row = alignment / 3;
    const bool rightToLeft = Localization::curLanguage == "ar";
    body->SetAlignment(static_cast<engine::TextAnchor>(row * 3 + (rightToLeft ? 2 : 0)));
    body->SetText(Localization::GetValue(key));
}

}  // namespace screens
