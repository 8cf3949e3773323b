#pragma once
// Localization: every text the player reads is looked up by its key (the English text) in
// the `language` table of the economy configuration, in the column of the current language
// code. A key without a row, or with an empty cell in that column, shows unchanged. The
// language code also picks the font of the labels created in this run.
//
// Codes: "en" English, "pt" Portuguese, "ms" Malaysian, "in" Indonesia, "th" Thailand,
// "vi" Vietnam, "es" Spanish, "ru" Russian, "fr" French, "de" German, "hi" Hindi,
// "ja" Japanese, "ko" Korean, "tr" Turkish, "ar" Arabic, "fil" Filipino; any other code
// English. Comparison is exact and case-sensitive. The text labels shape Devanagari and
// Arabic themselves (Arabic laid right to left), so those cells are served as they are.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/UIConfigData.h"

namespace engine {
class Font;
}

class Localization {
public:
    static constexpr const char* kLanguagePref = "Language";
    static constexpr const char* kFontNormal = "Font/Normal";
    static constexpr const char* kFontArialBlack = "Font/Arial Black";

    // The current language code; "en" until Init.
    static std::string curLanguage;
    // The font for the language current at Init; labels take it when they wake.
    static std::shared_ptr<engine::Font> curFont;
    // While false the change event neither adds, removes nor calls listeners.
    static bool isOpen;

    // The stored "Language", or the device language the SDK reports; logs it; loads the font.
    static void Init();
    // The text of `key` in the current language.
    static std::string GetValue(const std::string& key);
    // Makes `language` current, stores it under "Language" and re-texts every live label.
    // The font stays as it is until the next start.
    static void SetLanguage(const std::string& language);

    // The cell of `row` that serves `code`.
    static const std::string& Column(const language& row, std::string_view code);
    // The font resource path for `code`.
    static const char* FontPathFor(std::string_view code);
    // The code whose column serves a standard language tag or locale name ("id", "pt-BR",
    // "pt_br", "EN"): case does not matter, and what follows the language after '-' or '_'
    // (a region, a script) is ignored; the standard "id" is served as "in" and the Tagalog
    // "tl" as "fil". Empty when no column serves the language ("zh", "zh-TW").
    static std::optional<std::string> CodeForTag(std::string_view tag);
};
