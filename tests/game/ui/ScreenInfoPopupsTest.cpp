// The two information popups, the redeem instructions and the skin rules: in every language
// their body is the row of its key in the run's font, fitted into its box without a
// character cut off (right-aligned for Arabic); the instructions' contact button leads to
// the e-mail and leaves the popup open; the close buttons close them; each opens above the
// page whose button opens it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "economy/MyUIJson.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "text/Utf8.h"
#include "ui/screens/UIInstructions55.h"
#include "ui/screens/UISkinRules55.h"

namespace screentest {
namespace {

// The tests open each popup once per language code and measure the text as laid out, then press
// the contact and close buttons and compare the drawing order with that of the opening page. Open
// hands back the body text, ExpectFits measures it, and CloseAll ends each pass so that the next
// language starts with the popup opened again. Language and font are static state in Localization
// and have to be set before Open.
const char* const kCodes[] = {"en", "pt", "ms", "in", "th", "vi", "es", "ru",
                              "fr", "de", "hi", "ja", "ko", "tr", "ar", "fil"};

struct Popup {
    EUITYPE type;
    const char* key;
};
// The key serves twice: it finds the row in the language table, and it is the text that a
// translated body must differ from.
const Popup kPopups[] = {{EUITYPE::UIInstructions, UIInstructions55::kTextKey},
                         {EUITYPE::UISkinRules, UISkinRules55::kTextKey}};

class ScreenInfoPopupsTest : public ScreenWorld {
protected:
    ScreenInfoPopupsTest() { Build(); }
    // curFont is static and outlives the fixture, so a font set by one test would otherwise still
    // be there for the next.
    ~ScreenInfoPopupsTest() override { Localization::curFont = nullptr; }

    // Returns null when the screen is not registered or has no such child, so callers assert on
    // the result before using it. The pointer belongs to the open popup and must not be kept past
    // CloseAll.
    engine::Text* Open(EUITYPE type) {
        Ui()->OpenUI(type);
        Step(120);  // the opening animation
        UIBase* screen = Ui()->Registered(type);
        if (!screen) return nullptr;
        engine::Transform* body = screen->GetTransform().Find("content/contentText");
        return body ? body->GetGameObject().GetComponent<engine::Text>() : nullptr;
    }
    void CloseAll() {
        for (const Popup& p : kPopups) Ui()->CloseUI(p.type);
        Step();
    }
};

// Every character placed on a line, and every line inside the box.
void ExpectFits(engine::Text& body) {
    // y is the box's bottom edge: with y = -100 and height 200 the first line may reach up to
    // 100.5 and the last down to -100.5, half a unit of tolerance included.
    const engine::Rect box = body.Rect()->GetRect();
    const std::vector<engine::TextCharInfo> placed = body.Characters();
    // Counted in code points, not bytes: a Japanese character is one here but three bytes in
    // UTF-8.
    const std::size_t shown = engine::text::DecodeUtf8(body.DisplayText()).size();
    // Keeps the index below in range. A failed ASSERT leaves only this function; the calling test
    // goes on.
    ASSERT_GE(placed.size(), shown);
    int cut = 0;
    for (std::size_t k = 0; k < shown; ++k)
        if (placed[k].line < 0) ++cut;
    EXPECT_EQ(cut, 0) << "characters cut off at size " << body.FontSizeUsed();
    const std::vector<engine::TextLineInfo> lines = body.Lines();
    // Also guards front() and back(), which need at least one line.
    ASSERT_GE(lines.size(), 5u) << "paragraphs keep their line feeds";
    EXPECT_LE(lines.front().top, box.y + box.height + 0.5f);
    EXPECT_GE(lines.back().bottom, box.y - 0.5f);
    for (const engine::TextLineInfo& line : lines) {
        EXPECT_GE(line.left, box.x - 0.5f);
        EXPECT_LE(line.right, box.x + box.width + 0.5f);
    }
}

TEST_F(ScreenInfoPopupsTest, EachBodyIsItsTranslationInTheRunsFontFittedIntoItsBox) {
    ASSERT_NE(MyUIJson::config, nullptr);
    const auto& table = MyUIJson::config->language;
    for (const Popup& popup : kPopups) {
        ASSERT_EQ(table.count(popup.key), 1u) << "the table has the row of " << popup.key;
        for (const char* code : kCodes) {
            SCOPED_TRACE(std::string(ToString(popup.type)) + " " + code);
            Localization::curLanguage = code;
            Localization::curFont = engine::Resources::Load<engine::Font>(Localization::FontPathFor(code));
            ASSERT_NE(Localization::curFont, nullptr);
            engine::Text* body = Open(popup.type);
            ASSERT_NE(body, nullptr);
            const std::string& cell = Localization::Column(table.at(popup.key), code);
            ASSERT_FALSE(cell.empty());
            EXPECT_EQ(body->GetText(), cell);
            // English is exempt, since its cell may read the same as the key.
            if (std::string(code) != "en") {
                EXPECT_NE(body->GetText(), popup.key) << "translated";
            }
            EXPECT_EQ(body->GetFont(), Localization::curFont);
            // The alignment values run in rows of three, left, centre, right, so the remainder is
            // the column: 5 % 3 = 2 is a right-hand one.
            const int column = static_cast<int>(body->Alignment()) % 3;
            EXPECT_EQ(column, std::string(code) == "ar" ? 2 : 0) << "paragraphs start at the reading side";
            EXPECT_GE(body->FontSizeUsed(), 20) << "still easy to read";
            ExpectFits(*body);
            CloseAll();
        }
    }
}

TEST_F(ScreenInfoPopupsTest, ContactLeavesTheInstructionsOpenAndCloseClosesBoth) {
    ASSERT_NE(Open(EUITYPE::UIInstructions), nullptr);
    UIBase* instructions = Ui()->Registered(EUITYPE::UIInstructions);
    // The cast is unchecked and relies on the popup deriving from UIBaseAni55. The screen itself
    // is known to be registered, because Open returned its text.
    auto* backdrop = static_cast<UIBaseAni55*>(instructions)->mask.Get();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NEAR(backdrop->color.a, 0.9f, 0.01f) << "the game behind is dimmed";
    Click(instructions, "btnContactUs");
    EXPECT_EQ(Calls("Jump:Email:"), 1);
    Step(60);
    EXPECT_TRUE(Shown(EUITYPE::UIInstructions));
    Click(instructions, "btnClose");
    Step(60);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIInstructions), nullptr);

    ASSERT_NE(Open(EUITYPE::UISkinRules), nullptr);
    Click(Ui()->Registered(EUITYPE::UISkinRules), "btnClose");
    Step(60);
    EXPECT_EQ(Ui()->Registered(EUITYPE::UISkinRules), nullptr);
    // The shorter prefix counts jumps of every kind, so 1 means that the e-mail jump is still the
    // only one.
    EXPECT_EQ(Calls("Jump:"), 1);
}

// Whether `upper` is drawn over `lower`: later among the same layer's screens, or on a later
// layer.
bool DrawnOver(const engine::Transform& upper, const engine::Transform& lower) {
    if (upper.Parent() == lower.Parent()) return upper.SiblingIndex() > lower.SiblingIndex();
    // Assumes that each screen sits directly under its layer: on layers 1 and 3 the second is on
    // top, whatever the screens' own indices.
    return upper.Parent()->SiblingIndex() > lower.Parent()->SiblingIndex();
}

TEST_F(ScreenInfoPopupsTest, EachOpensAboveThePageWhoseButtonOpensIt) {
    WZManage::isForecOpen = true;
    StoreRecord({{"arrSelectSkinId", {1, 2, 3}}, {"hasGuide", 1}});
    // The constructor has already built one world, so Fresh comes before the second build.
    Fresh();
    BuildAndLoad();
    const std::pair<EUITYPE, EUITYPE> cases[] = {{EUITYPE::UIWithdraw, EUITYPE::UIInstructions},
                                                 {EUITYPE::UISkinExchange, EUITYPE::UISkinRules}};
    for (const auto& [page, popup] : cases) {
        SCOPED_TRACE(ToString(popup));
        Ui()->OpenUI(page);
        Step(120);
        UIBase* opener = Ui()->Registered(page);
        ASSERT_NE(opener, nullptr);
        Click(opener, "btnShuoMing");
        Step(120);
        UIBase* shown = Ui()->Registered(popup);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(DrawnOver(shown->GetTransform(), opener->GetTransform()));
        // The popup goes before its page, and the frames after that let both finish closing before
        // the next pair opens.
        Ui()->CloseUI(popup);
        Ui()->CloseUI(page);
        Step(60);
    }
}

}  // namespace
}  // namespace screentest
