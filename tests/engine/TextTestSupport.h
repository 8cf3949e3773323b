#pragma once
// Fixtures for text tests: a runtime that finds the game's font resources, texts on plain
// rectangles, and the glyph quads of a mesh.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "EngineTestSupport.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "support/TextPicture.h"

namespace enginetest {

inline std::filesystem::path SourceAssets() {
    return std::filesystem::path(BOXPAINT_TEST_DATA).parent_path().parent_path() / "assets";
}

using testsupport::Quad;
using testsupport::QuadsOf;

class TextTest : public RuntimeTest {
protected:
    TextTest() {
        runtime.GetResources().AddRootFirst(SourceAssets());
        normal = engine::Resources::Load<engine::Font>("Font/Normal");
        black = engine::Resources::Load<engine::Font>("Font/Arial Black");
    }

    static engine::RectTransform& RectOf(engine::GameObject& go) {
        return static_cast<engine::RectTransform&>(go.GetTransform());
    }

    // A text on a root rectangle of `size` centred on the origin (an overlay's pixels).
    template <class T = engine::Text>
    T* MakeText(const std::string& text, glm::vec2 size, std::shared_ptr<engine::Font> font, int fontSize = 24) {
        engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
        RectOf(*go).SetSizeDelta(size);
        T* label = go->AddComponent<T>();
        label->SetFont(std::move(font));
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }

    std::shared_ptr<engine::Font> normal;
    std::shared_ptr<engine::Font> black;
};

}  // namespace enginetest
