// Rich-text markup as a label lays it out: colour, size and style tags, "#u" underlines and
// "#h" hyperlinks in any nesting, broken or unclosed. Every text lays out; each link it yields
// is found again at the centre of its rectangles.

#include <string>
#include <vector>

#include "FuzzDriver.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Runtime.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime* const runtime = [] {
        engine::Log::SetEchoToStderr(false);
        return new engine::Runtime(engine::RuntimeConfig{{BOXPAINT_SOURCE_ASSETS}, {}});
    }();
    static const std::shared_ptr<engine::Font> font = engine::Resources::Load<engine::Font>("Font/Normal");
    if (!font) fuzz::Fail("the game's font does not load");

    engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
    static_cast<engine::RectTransform&>(go->GetTransform()).SetSizeDelta({300, 120});
    auto* label = go->AddComponent<engine::RichText>();
    label->SetFont(font);
    label->SetFontSize(24);
    label->SetText(std::string(fuzz::AsText(data, size)));

    (void)label->DisplayText();
    (void)label->Characters();
    const std::vector<engine::RichTextLink> links = label->Links();
    for (std::size_t i = 0; i < links.size(); ++i) {
        for (const engine::Rect& rect : links[i].rects) {
            const engine::RichTextElement hit = label->ElementAt(rect.Center());
            // Links of one label may touch, so the point may fall on a neighbour; never on none.
            fuzz::Require(hit.isHyperlink, "a link's rectangle is on a link", links[i].text);
        }
    }
    label->SetResizeTextForBestFit(true);
    (void)label->FontSizeUsed();
    runtime->Step(1.0 / 60.0);  // the label's mesh is built in the frame's late update
    runtime->GetWorld().DestroyImmediate(go);
    return 0;
}
