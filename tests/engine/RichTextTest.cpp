// The rich-text label: colour tags, "#u" underlines, "#h" hyperlinks and clicks that report
// the link's text, directly, through the event system, and wired from a template.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "UiTestSupport.h"
#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/RichText.h"

namespace {

using namespace enginetest;

// Checks a consent line with two links from parsing to click report. The first fixture calls
// OnPointerClick itself, so display text, link rectangles and mesh quads can be checked without
// the event system; the second puts the label on a canvas and taps the screen. In both, a test
// reads Links(), aims at the centre of a link's rectangle and compares what the onClick listeners
// collected with the text between the "#h" markers.
const char* const kConsent =
    "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u </color>";

class RichTextTest : public TextTest {
protected:
    // The default width keeps the whole sentence on one line, which the checks of a single
    // rectangle per link rely on; a narrower size makes it wrap.
    engine::RichText* Consent(glm::vec2 size = {700, 60}) {
        engine::RichText* label = MakeText<engine::RichText>(kConsent, size, normal, 24);
        label->color = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
        // The colour is written straight to the member, so the mesh is marked dirty by hand for
        // the grey to reach its vertices.
        label->SetVerticesDirty();
        label->onClick.AddListener([this](const engine::RichTextElement& e) { clicks.push_back(e); });
        return label;
    }
    // A click as the event system delivers it on an overlay (screen pixels = world units).
    static void ClickAt(engine::RichText& label, glm::vec2 point) {
        engine::PointerEvent event;
        event.position = point;
        // Press and release share one point, so the event describes a click without movement.
        event.pressPosition = point;
        label.OnPointerClick(event);
    }
    // Holds link clicks and plain label clicks alike, in the order they were reported.
    std::vector<engine::RichTextElement> clicks;
};

TEST_F(RichTextTest, ConsentLineHasTwoLinksThatReportTheirText) {
    engine::RichText* label = Consent();
    EXPECT_EQ(label->DisplayText(), "Agree the  Privacy Policy  & Terms of Use ");
    const std::vector<engine::RichTextLink> links = label->Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].text, "Privacy Policy");
    EXPECT_EQ(links[1].text, "Terms of Use");
    ASSERT_EQ(links[0].rects.size(), 1u);
    ASSERT_EQ(links[1].rects.size(), 1u);
    EXPECT_LT(links[0].rects[0].Max().x, links[1].rects[0].x);

    // The second link is clicked first so that report order differs from link order: linkIndex 1
    // in the first report must come from the link and not from a count of clicks.
    ClickAt(*label, links[1].rects[0].Center());
    ClickAt(*label, links[0].rects[0].Center());
    const engine::TextCharInfo agree = label->Characters()[1];  // the "g" of "Agree"
    // The height comes from the link and the x from the "g", so only the horizontal position puts
    // this point outside the link. The click is still reported, with isHyperlink false and empty
    // text.
    ClickAt(*label, {(agree.left + agree.right) * 0.5f, links[0].rects[0].Center().y});
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_TRUE(clicks[0].isHyperlink);
    EXPECT_EQ(clicks[0].text, "Terms of Use");
    EXPECT_EQ(clicks[0].linkIndex, 1);
    EXPECT_TRUE(clicks[1].isHyperlink);
    EXPECT_EQ(clicks[1].text, "Privacy Policy");
    EXPECT_FALSE(clicks[2].isHyperlink);
    EXPECT_EQ(clicks[2].text, "");
}

TEST_F(RichTextTest, LinksAreUnderlinedInTheirColour) {
    engine::RichText* label = Consent();
    const std::vector<Quad> quads = QuadsOf(label->Mesh());
    // "Agree the Privacy Policy & Terms of Use": 32 visible glyphs, then two underlines.
    ASSERT_EQ(quads.size(), 34u);
    const std::vector<engine::RichTextLink> links = label->Links();
    const std::vector<engine::TextLineInfo> lines = label->Lines();
    for (int i = 0; i < 2; ++i) {
        // Underline quads follow all the glyph quads, in link order: quad 32 belongs to link 0 and
        // quad 33 to link 1.
        const Quad& underline = quads[32 + static_cast<std::size_t>(i)];
        const engine::Rect& link = links[static_cast<std::size_t>(i)].rects[0];
        EXPECT_NEAR(underline.Min().x, link.x, 0.01f);
        EXPECT_NEAR(underline.Max().x, link.Max().x, 0.01f);
        EXPECT_LT(underline.Max().y, lines[0].baseline) << "below the baseline";
        EXPECT_GT(underline.Min().y, lines[0].bottom - 0.01f) << "within the line";
        EXPECT_EQ(underline.v[0].color, engine::colors::White);
        // It samples plain white in the atlas.
        const auto atlas = label->MainTexture();
        // The uv is scaled by the atlas size to find a pixel; v is flipped because it runs the
        // opposite way to GetPixel's rows.
        const glm::vec2 uv = underline.v[0].uv0;
        EXPECT_EQ(atlas
                      ->GetPixel(static_cast<int>(uv.x * static_cast<float>(atlas->Width())),
                                 static_cast<int>((1.0f - uv.y) * static_cast<float>(atlas->Height())))
                      .a,
                  1.0f);
    }
    // The link glyphs are white, the rest keep the label's grey.
    EXPECT_EQ(quads[0].v[0].color, label->color);
    // Spaces produce no quad, so "Agree" and "the" take quads 0 to 7 and the first link starts at
    // 8.
    EXPECT_EQ(quads[8].v[0].color, engine::colors::White);  // the "P"
}

TEST_F(RichTextTest, ALinkWrappedOverTwoLinesIsOneLinkInTwoPieces) {
    engine::RichText* label = Consent({150, 300});
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    const std::vector<engine::RichTextLink> links = label->Links();
    ASSERT_EQ(links.size(), 2u);
    ASSERT_EQ(links[0].rects.size(), 2u) << "\"Privacy\" and \"Policy\" on separate lines";
    // y grows upwards, so the piece on the upper line has the larger y.
    EXPECT_GT(links[0].rects[0].y, links[0].rects[1].y);
    // A click on the second piece must report the whole link, not just "Policy".
    ClickAt(*label, links[0].rects[1].Center());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].text, "Privacy Policy");
    // One underline per piece.
    std::size_t underlines = 0;
    // Underlines are told from glyphs by height alone, at most 3 units. Adding flat characters
    // such as hyphens to the text could upset this count.
    for (const Quad& q : QuadsOf(label->Mesh()))
        if (q.Max().y - q.Min().y <= 3.0f) ++underlines;
    EXPECT_EQ(underlines, links[0].rects.size() + links[1].rects.size());
}

TEST_F(RichTextTest, HindiLinksReportTheirText) {
    engine::RichText* label = MakeText<engine::RichText>(
        "मैं  <color=#ffffff>#u#hगोपनीयता नीति#h#u </color> और <color=#ffffff>#u#hउपयोग की शर्तें#h#u </color> से सहमत हूँ",
        {900, 60}, black, 24);
    label->onClick.AddListener([this](const engine::RichTextElement& e) { clicks.push_back(e); });
    const std::vector<engine::RichTextLink> links = label->Links();
    ASSERT_EQ(links.size(), 2u);
    ClickAt(*label, links[0].rects[0].Center());
    ClickAt(*label, links[1].rects[0].Center());
    ASSERT_EQ(clicks.size(), 2u);
    // In "नीति" the last vowel sign is stored after its consonant but drawn before it, so the
    // report has to follow the source text and not the order of the glyphs.
    EXPECT_EQ(clicks[0].text, "गोपनीयता नीति");
    EXPECT_EQ(clicks[1].text, "उपयोग की शर्तें");
}

TEST_F(RichTextTest, MarkersAreOnlyReadByTheLabel) {
    engine::Text* plain = MakeText("#u#hlink#h#u", {300, 60}, normal, 24);
    EXPECT_EQ(plain->DisplayText(), "#u#hlink#h#u");
    // A "#h" that is never closed still makes a link, which runs to the end of the text.
    engine::RichText* unclosed = MakeText<engine::RichText>("see #hthis", {300, 60}, normal, 24);
    ASSERT_EQ(unclosed->Links().size(), 1u);
    EXPECT_EQ(unclosed->Links()[0].text, "this");
}

// Through the event system: a real tap on the label in an overlay canvas.
class RichTextEventTest : public UiTest {
protected:
    RichTextEventTest() { runtime.GetResources().AddRootFirst(SourceAssets()); }
};

TEST_F(RichTextEventTest, ATapOnALinkReachesTheLabelsListeners) {
    engine::GameObject* go = Element("Consent", canvasObject->GetTransform(), {0, 0}, {380, 80});
    auto* label = go->AddComponent<engine::RichText>();
    label->SetFont(engine::Resources::Load<engine::Font>("Font/Normal"));
    label->SetFontSize(20);
    label->SetText(kConsent);
    std::vector<std::string> reported;
    label->onClick.AddListener(
        [&](const engine::RichTextElement& e) { reported.push_back(e.isHyperlink ? e.text : "(label)"); });
    Step();
    const std::vector<engine::RichTextLink> links = label->Links();
    ASSERT_EQ(links.size(), 2u);
    // The canvas's origin is the screen centre, and the label sits on it.
    Tap(ScreenCentre() + links[1].rects[0].Center());
    Tap(ScreenCentre() + links[0].rects[0].Center());
    // The label spans -190 to 190 by -40 to 40 around the centre, so this point lies 5 units
    // inside two of its edges.
    Tap(ScreenCentre() + glm::vec2(-185, -35));  // a corner of the label, away from the text
    EXPECT_EQ(reported, (std::vector<std::string>{"Terms of Use", "Privacy Policy", "(label)"}));
}

class LinkListener : public engine::Behaviour {
public:
    void OnClickHy(const engine::RichTextElement& element) { texts.push_back(element.text); }
    std::vector<std::string> texts;
};

TEST_F(RichTextEventTest, TemplatesWireTheClickToAMethodByName) {
    // Both registrations must come before BuildObject, because the template refers to the
    // component type and to the method only by these strings.
    engine::ComponentRegistry::Register<LinkListener>("RichTextTestLinkListener");
    engine::RegisterMethod<LinkListener>("OnClickHy", &LinkListener::OnClickHy);
    // The label's text is spliced into the JSON unescaped, which works because it has no double
    // quotes or backslashes. The target ".." leads from "xieYi" to its parent, the object that
    // carries the listener.
    const auto tree = nlohmann::json::parse(
        std::string(R"({"name": "Screen", "rect": {"sizeDelta": [400, 100]},
        "components": [{"type": "RichTextTestLinkListener"}],
        "children": [{"name": "xieYi", "rect": {"sizeDelta": [380, 80]},
            "components": [{"type": "RichText", "font": "Font/Normal", "fontSize": 20, "text": ")") +
        R"(Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u </color>)" +
        R"(", "onClick": [{"target": "..", "method": "OnClickHy"}]}]}]})");
    engine::GameObject* screen = engine::BuildObject(tree, &canvasObject->GetTransform(), "test");
    ASSERT_NE(screen, nullptr);
    auto* listener = screen->GetComponent<LinkListener>();
    auto* label = screen->GetComponentInChildren<engine::RichText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    Step();
    // Neither rect in the template gives a position, and the tap counts on the label being centred
    // on the screen.
    Tap(ScreenCentre() + label->Links()[0].rects[0].Center());
    EXPECT_EQ(listener->texts, std::vector<std::string>{"Privacy Policy"});
}

}  // namespace
