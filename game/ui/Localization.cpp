/*
 * Picks the language and font at start-up and serves the player's texts from the configuration
 * table. Init sets curLanguage, which GetValue uses on each call to choose the column. SetLanguage
 * changes it and broadcasts the change, whereupon listeners fetch their texts again.
 */
#include "ui/Localization.h"

#include <array>
#include <utility>

#include "economy/MyUIJson.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "sdk/Sdk.h"
#include "ui/LocalizationEvent.h"

std::string Localization::curLanguage = "en";
std::shared_ptr<engine::Font> Localization::curFont;
bool Localization::isOpen = true;

namespace {

using Cell = std::string language::*;

// Pairs each code with a pointer to its member in a table row, so one list both selects the cell
// for Column and tells CodeForTag which languages exist.
constexpr std::array<std::pair<std::string_view, Cell>, 16> kColumns = {{
    {"en", &language::English},
    {"pt", &language::Portuguese},
    {"ms", &language::Malaysian},
    {"in", &language::Indonesia},
    {"th", &language::Thailand},
    {"vi", &language::Vietnam},
    {"es", &language::Spanish},
    {"ru", &language::Russian},
    {"fr", &language::French},
    {"de", &language::German},
    {"hi", &language::Hindi},
    {"ja", &language::Japanese},
    {"ko", &language::Korean},
    {"tr", &language::Turkish},
    {"ar", &language::Arabic},
    {"fil", &language::Filipino},
}};

// Scripts the condensed display face does not carry take the plain font.
constexpr std::array<std::string_view, 6> kNormalFontCodes = {"th", "ru", "vi", "ja", "ko", "ar"};

}  // namespace

void Localization::Init() {
    // A stored choice wins over the device language. Neither is checked against kColumns; an
    // unlisted code simply shows the English column.
    curLanguage = engine::Prefs::GetString(kLanguagePref, "");
    if (curLanguage.empty()) curLanguage = sdk::Sdk::GetSysLanguageCode();
    engine::Log::Info("curLanguage: ", curLanguage);
    const char* path = FontPathFor(curLanguage);
    curFont = engine::Resources::Load<engine::Font>(path);
    // Without its description the language is still drawn, in the system's default list.
    if (!curFont) curFont = engine::Font::Fallback(path, "is missing");
}

std::string Localization::GetValue(const std::string& key) {
    // Before the configuration is loaded the key itself is the text.
    if (key.empty() || !MyUIJson::config) return key;
    const auto& table = MyUIJson::config->language;
    auto it = table.find(key);
    if (it == table.end()) return key;
    const std::string& text = Column(it->second, curLanguage);
    // An empty cell falls back to the key, not to the row's English cell.
    return text.empty() ? key : text;
}

void Localization::SetLanguage(const std::string& language) {
    // Must be set before the broadcast, because listeners look their text up by it.
    curLanguage = language;
    engine::Prefs::SetString(kLanguagePref, language);
    LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage);
}

// The result refers into row and lives only as long as row does.
const std::string& Localization::Column(const language& row, std::string_view code) {
    for (const auto& [c, cell] : kColumns)
        if (c == code) return row.*cell;
    return row.English;
}

std::optional<std::string> Localization::CodeForTag(std::string_view tag) {
    // "pt_BR" is cut to "pt"; a tag without a separator is taken whole.
    std::string language(tag.substr(0, tag.find_first_of("-_")));
    for (char& c : language) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The aliases follow the lower-casing, so "ID-id" becomes "id" and then "in".
    if (language == "id") language = "in";
    if (language == "tl") language = "fil";
    for (const auto& [code, cell] : kColumns)
        if (code == language) return language;
    return std::nullopt;
}

const char* Localization::FontPathFor(std::string_view code) {
    for (std::string_view c : kNormalFontCodes)
        if (c == code) return kFontNormal;
    return kFontArialBlack;
}
