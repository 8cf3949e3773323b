// The box pieces' templates drawn as a box is built from them: tiles on two faces, roof,
// ground, an obstacle and the slider, with every material and texture found. A painted tile
// shows the wall colour, a free one stays white.

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace rendertest {
namespace {

class BoxTemplatesRenderTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        runtime.GetResources().AddRootFirst(BOXPAINT_GENERATED_ASSETS);
        runtime.GetResources().AddRootFirst(BOXPAINT_SOURCE_ASSETS);
    }
    engine::GameObject* Piece(const std::string& name, engine::Transform& parent) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Prefab/MapPrefab/prefab/" + name);
        EXPECT_TRUE(prefab) << name;
        return prefab ? engine::Instantiate(*prefab, &parent) : nullptr;
    }
};

TEST_F(BoxTemplatesRenderTest, ABoxOfTemplatesLooksLikeABox) {
    constexpr int X = 3, Y = 3, Z = 3;
    engine::Camera* camera = AddCamera({0, 1.5f, -7.0f}, {0.55f, 0.8f, 0.95f, 1});
    camera->fieldOfView = 50.0f;
    engine::GameObject* box = engine::GameObject::Create("box");
    box->GetTransform().SetLocalEulerAngles({0, -20, 0});
    std::vector<engine::GameObject*> front;
    // Front face (yaw 0) and right face (yaw -90), as the box places them.
    for (int x = 0; x < X + Z; ++x)
        for (int y = Y; y < 2 * Y; ++y) {
            engine::GameObject* tile = Piece("plan", box->GetTransform());
            ASSERT_TRUE(tile);
            const bool isFront = x < X;
            tile->GetTransform().SetLocalPosition(
                isFront ? glm::vec3(x - (X - 1) / 2.0f, y - Y + 0.5f, -(Z - 1) / 2.0f)
                        : glm::vec3((X - 1) / 2.0f, y - Y + 0.5f, (x - X) - (Z - 1) / 2.0f));
            tile->GetTransform().SetLocalEulerAngles({0, isFront ? 0.0f : -90.0f, 0});
            if (isFront) front.push_back(tile);
        }
    engine::GameObject* roof = Piece("wuDing", box->GetTransform());
    roof->GetTransform().SetLocalScale({X + 0.5f, 1, Z + 0.5f});
    roof->GetTransform().SetLocalPosition({0, Y, 0});
    engine::GameObject* ground = Piece("di", box->GetTransform());
    ground->GetTransform().SetLocalScale({X + 1.4f, 0.1f, Z + 1.4f});
    ground->GetTransform().SetLocalPosition({0, -0.05f, 0});

    // Paint the front face's bottom row in the first wall colour.
    const engine::Color wall = *engine::ParseHtmlColor("#03d286");
    for (engine::GameObject* tile : front)
        if (tile->GetTransform().LocalPosition().y < 1.0f)
            tile->GetTransform()
                .GetChild(0)
                ->GetGameObject()
                .GetComponent<engine::MeshRenderer>()
                ->OwnMaterial()
                ->SetColor(wall);
    // An obstacle on the front face's top-left tile, the slider on its centre tile.
    engine::GameObject* crate = Piece("tool_crate", front[2]->GetTransform());
    crate->GetTransform().SetLocalPosition({0, 0, 0});
    engine::GameObject* slider = Piece("huaKuai", box->GetTransform());
    slider->GetTransform().SetLocalPosition(front[4]->GetTransform().LocalPosition());

    auto frame = Draw(3);
    Keep(*frame, "box-templates.png");
    // Template pieces are laid out as the box expects: square half a cell out along -z,
    // obstacle picture with equal x and y scale, slider body first and trail second.
    EXPECT_EQ(front[0]->GetTransform().GetChild(0)->LocalPosition(), glm::vec3(0, 0, -0.5f));
    const glm::vec3 s = crate->GetTransform().GetChild(0)->LocalScale();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(slider->GetTransform().GetChild(0)->GetGameObject().Name(), "cub");
    EXPECT_EQ(slider->GetTransform().GetChild(1)->GetGameObject().Name(), "tuoWei");

    // A painted bottom tile shows the wall colour; the free middle-right tile stays light.
    const glm::vec3 painted = camera->WorldToScreenPoint(front[3]->GetTransform().GetChild(0)->Position());
    const glm::vec3 free = camera->WorldToScreenPoint(front[7]->GetTransform().GetChild(0)->Position());
    EXPECT_TRUE(ColorNear(PixelAt(*frame, static_cast<int>(painted.x), static_cast<int>(painted.y)), wall, 0.2f));
    const engine::Color light = PixelAt(*frame, static_cast<int>(free.x), static_cast<int>(free.y));
    EXPECT_GT(light.r + light.g + light.b, 2.4f);
}

}  // namespace
}  // namespace rendertest
