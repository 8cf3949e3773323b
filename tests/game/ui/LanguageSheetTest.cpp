// The real interface texts in all sixteen languages, each language through Localization's own
// column and font choice: the consent line of the loading screen as a rich-text label in the
// screen's box, and the longest rule and question texts of the table wrapped in 800-pixel
// boxes with best fit, as the screens size their labels. All of it is drawn on the CPU into
// artefacts/language-sheet.png beside the test binary for a person to look at; the test checks
// what a picture cannot promise: the links and their lookup, a face for every character, the
// direction of each line and that nothing is cut off.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LanguageSheetSupport.h"
#include "economy/MyUIJson.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "game/sdk/SdkTestSupport.h"
#include "text/Utf8.h"
#include "ui/Localization.h"
#include "ui/screens/UILoading55.h"

namespace {

struct Language {
    const char* code;
    const char* name;
    bool rightToLeft;
    bool englishLinks;  // the consent line keeps the English link texts
};

const Language kLanguages[] = {
    {"en", "English", false, true},     {"pt", "Portuguese", false, false}, {"ms", "Malaysian", false, false},
    {"in", "Indonesian", false, false}, {"th", "Thai", false, false},       {"vi", "Vietnamese", false, false},
    {"es", "Spanish", false, false},    {"ru", "Russian", false, false},    {"fr", "French", false, false},
    {"de", "German", false, false},     {"hi", "Hindi", false, false},      {"ja", "Japanese", false, false},
    {"ko", "Korean", false, true},      {"tr", "Turkish", false, true},     {"ar", "Arabic", true, true},
    {"fil", "Filipino", false, true},
};

// A text of the table in a box of its own, with the best-fit range of its label.
struct Block {
    const char* key;
    glm::vec2 box;
    int minSize;
    int maxSize;
};

// The loading screen's consent line of later starts (xieYiText2: 610 x 76, best fit 16..26).
const Block kConsent = {UILoading55::kConsentKey, {610.0f, 76.0f}, 16, 26};

// The longest rows besides the consent line: the two rule texts of the redemption screens, the
// consent popup's question and the redemption refusal.
const Block kLongRows[] = {
    {"·Your diamond redemption application will be issued to your Player ID within 3-5 business days[weekends "
     "not included].\n\n·Please confirm that your Player ID is unique and correct before submitting the "
     "redemption.\n\n·Diamonds obtained through gold coin exchange can also be used to exchange other in-game "
     "currencies.",
     {800.0f, 250.0f},
     14,
     26},
    {"·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of pieces. "
     "\n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to redeem.",
     {800.0f, 230.0f},
     14,
     26},
    {"Do you agree to our privacy policy and terms of use? You need to agree to play.", {800.0f, 100.0f}, 14, 30},
    {"Not enough diamonds to redeem this pack, please check your balance.", {800.0f, 70.0f}, 14, 30},
};

constexpr int kMargin = 20;
constexpr int kTitleHeight = 34;
constexpr int kGap = 10;

bool IsArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFEFF);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0x00A0; }

std::string CodePoints(const std::u32string& chars) {
    std::ostringstream out;
    for (char32_t c : chars) out << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return out.str();
}

int BlockHeight() {
    int h = kTitleHeight + kGap + static_cast<int>(kConsent.box.y) + kGap;
    for (const Block& row : kLongRows) h += static_cast<int>(row.box.y) + kGap;
    return h + kGap;
}

class LanguageSheetTest : public sdktest::SdkTest {
protected:
    LanguageSheetTest() { MyUIJson::Init(); }
    ~LanguageSheetTest() override {
        Localization::curLanguage = "en";
        Localization::curFont = nullptr;
        MyUIJson::config = nullptr;
    }

    // A label on a root rectangle of `block.box` centred on the origin, centred in its box
    // with best fit, as the screens' labels are.
    template <class T>
    static T* MakeLabel(const Block& block, const std::string& text, std::shared_ptr<engine::Font> font) {
        engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
        static_cast<engine::RectTransform&>(go->GetTransform()).SetSizeDelta(block.box);
        T* label = go->AddComponent<T>();
        label->SetFont(std::move(font));
        label->SetFontSize(block.maxSize);
        label->SetResizeTextForBestFit(true);
        label->SetResizeTextMinSize(block.minSize);
        label->SetResizeTextMaxSize(block.maxSize);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->SetColor(engine::Color(0.80f, 0.83f, 0.90f, 1.0f));
        label->SetText(text);
        return label;
    }

    // The current language's cell of `key`, which must be a row of the table with that cell filled.
    static std::string Cell(const std::string& key, const char* code) {
        const auto& table = MyUIJson::config->language;
        const auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << "no row for " << key;
            return key;
        }
        EXPECT_FALSE(Localization::Column(it->second, code).empty()) << key;
        return Localization::GetValue(key);
    }
};

// Every shown character has a face in the font: nothing falls back to the missing-glyph box.
void ExpectEveryCharacterHasAFace(engine::Text& label, const engine::Font& font) {
    std::u32string missing;
    for (char32_t c : engine::text::DecodeUtf8(label.DisplayText()))
        if (c != U'\n' && c != U'\r' && font.FaceFor(c) < 0 && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    EXPECT_TRUE(missing.empty()) << "no face for" << CodePoints(missing);
}

// Within each line, the first character of the reading order sits left of the last one in a
// left-to-right language, right of it in Arabic (whose lines may embed Latin words and digits,
// so only the Arabic letters are compared there).
void ExpectLinesRunInReadingDirection(engine::Text& label, bool rightToLeft) {
    const std::u32string chars = engine::text::DecodeUtf8(label.DisplayText());
    const std::vector<engine::TextCharInfo> placed = label.Characters();
    ASSERT_EQ(placed.size(), chars.size());
    const std::vector<engine::TextLineInfo> lines = label.Lines();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        int first = -1;
        int last = -1;
        for (int k = lines[n].firstChar; k < lines[n].endChar; ++k) {
            const char32_t c = chars[static_cast<std::size_t>(k)];
            if (IsSpace(c) || (rightToLeft && !IsArabicScript(c))) continue;
            if (first < 0) first = k;
            last = k;
        }
        if (first < 0 || first == last) continue;
        const float firstX = placed[static_cast<std::size_t>(first)].left;
        const float lastX = placed[static_cast<std::size_t>(last)].left;
        if (rightToLeft)
            EXPECT_GT(firstX, lastX) << "line " << n;
        else
            EXPECT_LT(firstX, lastX) << "line " << n;
    }
}

// No character is cut off and every line lies inside the box.
void ExpectFitsItsBox(engine::Text& label) {
    const engine::Rect box = label.Rect()->GetRect();
    std::u32string cut;
    const std::u32string chars = engine::text::DecodeUtf8(label.DisplayText());
    const std::vector<engine::TextCharInfo> placed = label.Characters();
    for (std::size_t k = 0; k < placed.size() && k < chars.size(); ++k)
        if (placed[k].line < 0) cut.push_back(chars[k]);
    EXPECT_TRUE(cut.empty()) << "cut off at size " << label.FontSizeUsed() << ":" << CodePoints(cut);
    const std::vector<engine::TextLineInfo> lines = label.Lines();
    ASSERT_FALSE(lines.empty());
    constexpr float kSlack = 0.5f;
    EXPECT_LE(lines.front().top, box.y + box.height + kSlack);
    EXPECT_GE(lines.back().bottom, box.y - kSlack);
    for (const engine::TextLineInfo& line : lines) {
        EXPECT_GE(line.left, box.x - kSlack);
        EXPECT_LE(line.right, box.x + box.width + kSlack);
    }
}

// Both links of the consent line, in reading order, with texts the loading screen's lookup
// opens; laid on one line, the privacy link comes first in the line's direction.
void ExpectConsentLinks(engine::RichText& label, const Language& language) {
    const std::vector<engine::RichTextLink> links = label.Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(UILoading55::LinkKind(links[0].text), 1) << links[0].text;
    EXPECT_EQ(UILoading55::LinkKind(links[1].text), 2) << links[1].text;
    if (language.englishLinks) {
        EXPECT_EQ(links[0].text, "Privacy Policy");
        EXPECT_EQ(links[1].text, "Terms of Use");
    }
    ASSERT_FALSE(links[0].rects.empty());
    ASSERT_FALSE(links[1].rects.empty());
    const engine::Rect privacy = links[0].rects.front();
    const engine::Rect terms = links[1].rects.back();
    if (std::abs(privacy.y - terms.y) > 1.0f) return;  // on different lines
    if (language.rightToLeft)
        EXPECT_GT(privacy.x, terms.x + terms.width - 0.5f);
    else
        EXPECT_LT(privacy.x + privacy.width, terms.x + 0.5f);
}

TEST_F(LanguageSheetTest, RealTextsOfEveryLanguageRenderWholeInTheirFontAndDirection) {
    ASSERT_TRUE(MyUIJson::config) << "the packaged table did not load";
    const int blockHeight = BlockHeight();
    const int width = kMargin * 2 + static_cast<int>(kLongRows[0].box.x);
    languagesheet::Sheet sheet(width, kMargin + blockHeight * static_cast<int>(std::size(kLanguages)));
    const auto titleFont = engine::Resources::Load<engine::Font>(Localization::kFontNormal);
    ASSERT_TRUE(titleFont);

    int top = kMargin;
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        Localization::SetLanguage(language.code);
        const char* fontPath = Localization::FontPathFor(language.code);
        Localization::curFont = engine::Resources::Load<engine::Font>(fontPath);
        ASSERT_TRUE(Localization::curFont) << fontPath;
        const engine::Font& font = *Localization::curFont;

        sheet.Fill({0, top, width, kTitleHeight}, languagesheet::Sheet::kBand);
        const Block titleBlock = {"", {static_cast<float>(width - 2 * kMargin), kTitleHeight}, 20, 20};
        auto* title = MakeLabel<engine::Text>(
            titleBlock, std::string(language.name) + "  (" + language.code + ", " + fontPath + ")", titleFont);
        title->SetAlignment(engine::TextAnchor::MiddleLeft);
        title->SetColor(engine::Color(1.0f, 0.86f, 0.45f, 1.0f));
        sheet.Draw(*title, {kMargin, top});
        int y = top + kTitleHeight + kGap;

        {
            SCOPED_TRACE("consent line");
            auto* consent =
                MakeLabel<engine::RichText>(kConsent, Cell(kConsent.key, language.code), Localization::curFont);
            ExpectConsentLinks(*consent, language);
            ExpectEveryCharacterHasAFace(*consent, font);
            ExpectLinesRunInReadingDirection(*consent, language.rightToLeft);
            ExpectFitsItsBox(*consent);
            const glm::ivec2 at{kMargin, y};
            sheet.Frame(at, glm::ivec2(kConsent.box));
            sheet.Draw(*consent, at);
            y += static_cast<int>(kConsent.box.y) + kGap;
        }

        for (const Block& row : kLongRows) {
            SCOPED_TRACE(row.key);
            auto* label = MakeLabel<engine::Text>(row, Cell(row.key, language.code), Localization::curFont);
            ExpectEveryCharacterHasAFace(*label, font);
            ExpectLinesRunInReadingDirection(*label, language.rightToLeft);
            ExpectFitsItsBox(*label);
            const glm::ivec2 at{kMargin, y};
            sheet.Frame(at, glm::ivec2(row.box));
            sheet.Draw(*label, at);
            y += static_cast<int>(row.box.y) + kGap;
        }
        top += blockHeight;
    }

    const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path() / "artefacts";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "language-sheet.png";
    ASSERT_TRUE(sheet.Image().SavePng(file.string()));
}

}  // namespace
