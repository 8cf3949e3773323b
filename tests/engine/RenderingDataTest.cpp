// The headless half of drawing: textures and PNG files, resource loaders for textures,
// sprites and materials, built-in meshes, particle and trail simulation, text input,
// screenshots without a window, and a scene file declaring cameras, meshes and a canvas.

#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TrailRenderer.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using enginetest::RuntimeTest;

// A runtime whose first asset root is a fresh temporary folder.
class AssetTest : public RuntimeTest {
protected:
    // The folder carries the test's name, so tests do not share files, and anything left by an
    // earlier run is cleared first. Being the first root, it also wins over the runtime's other
    // roots when both have a path.
    AssetTest() {
        root = fs::temp_directory_path() /
               ("boxpaint-drawing-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "Resources");
        runtime.GetResources().AddRootFirst(root);
    }
    ~AssetTest() override { fs::remove_all(root); }
    // Paths are relative to Resources, the folder below a root where lookups start. The temporary
    // stream closes at the end of the statement, so the file is complete before a test loads it.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root / "Resources" / relative).parent_path());
        std::ofstream(root / "Resources" / relative) << text;
    }
    // This writes no picture; it creates the parent folder and returns the full path, because
    // SavePng does not create folders itself.
    std::string PngPath(const std::string& relative) const {
        fs::create_directories((root / "Resources" / relative).parent_path());
        return (root / "Resources" / relative).string();
    }
    fs::path root;
};

TEST_F(AssetTest, PngFilesRoundTripWithTheTopRowFirst) {
    engine::Texture texture(3, 2);
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    // Alpha 0.5 has no exact 8-bit form: it is stored as 128 and reads back as about 0.502, which
    // is why it is compared with a tolerance of one step.
    texture.SetPixel(2, 1, {0, 0, 1, 0.5f});
    ASSERT_TRUE(texture.SavePng(PngPath("t.png")));
    const auto loaded = engine::Texture::LoadPng(PngPath("t.png"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    // The pixel bytes match exactly, as the rounding took place when the pixels were set and PNG
    // loses nothing more.
    EXPECT_EQ(loaded->Pixels(), texture.Pixels());
    EXPECT_EQ(loaded->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_NEAR(loaded->GetPixel(2, 1).a, 0.5f, 1.0f / 255.0f);
    // A pixel that was never set is transparent black, and the file keeps it so.
    EXPECT_EQ(loaded->GetPixel(1, 1), Color(0, 0, 0, 0));
}

TEST_F(AssetTest, BadPngFilesAndEmptyTexturesFailWithAnError) {
    // Four different failures follow: a file that is no PNG, one that is missing, a texture
    // without pixels, and a folder that does not exist. Each adds one error.
    Write("broken.png", "not a png");
    EXPECT_EQ(engine::Texture::LoadPng(PngPath("broken.png")), nullptr);
    EXPECT_EQ(engine::Texture::LoadPng(PngPath("missing.png")), nullptr);
    EXPECT_FALSE(engine::Texture(0, 0).SavePng(PngPath("empty.png")));
    EXPECT_FALSE(engine::Texture(2, 2).SavePng((root / "no-such-dir" / "x.png").string()));
    EXPECT_EQ(engine::Log::ErrorCount(), 4);
}

TEST(TextureTest, PixelsOutsideTheImageAreIgnoredAndEditsBumpTheRevision) {
    engine::Texture texture(2, 2);
    const auto start = texture.Revision();
    // One write misses on the negative side of x and the other is one past the last row. Neither
    // changes the revision, so code that watches it sees no edit.
    texture.SetPixel(-1, 0, {1, 1, 1, 1});
    texture.SetPixel(0, 2, {1, 1, 1, 1});
    EXPECT_EQ(texture.Revision(), start);
    // Reading outside the image gives transparent black instead of failing.
    EXPECT_EQ(texture.GetPixel(5, 5), Color(0, 0, 0, 0));
    texture.SetPixel(1, 1, {2.0f, -1.0f, 0.5f, 1.0f});  // clamped into 0..1
    EXPECT_GT(texture.Revision(), start);
    // Pixel (1, 1) of a picture two wide starts at byte (1 * 2 + 1) * 4 = 12. Red 2.0 is clamped
    // to 255, green -1.0 to 0, and blue 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(texture.Pixels()[12], 255);
    EXPECT_EQ(texture.Pixels()[13], 0);
    EXPECT_EQ(texture.Pixels()[14], 128);
    const auto beforeResize = texture.Revision();
    // The new size also needs 16 bytes, as 2 by 2 did, so the zeros show that resizing clears the
    // old pixels and does not just keep a buffer that fits.
    texture.Resize(4, 1);
    EXPECT_GT(texture.Revision(), beforeResize);
    EXPECT_EQ(texture.Pixels(), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(engine::Texture::White()->GetPixel(0, 0), Color(1, 1, 1, 1));
    // Both calls return the same shared texture, so code that edits it would change it for every
    // user.
    EXPECT_EQ(engine::Texture::White(), engine::Texture::White());
}

TEST_F(AssetTest, PngResourcesLoadAsTexturesAndWholeTextureSprites) {
    engine::Texture source(40, 20);
    ASSERT_TRUE(source.SavePng(PngPath("UIRes/icon.png")));
    const auto texture = engine::Resources::Load<engine::Texture>("UIRes/icon");
    ASSERT_TRUE(texture);
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(texture->name, "icon");
    const auto sprite = engine::Resources::Load<engine::Sprite>("UIRes/icon");
    ASSERT_TRUE(sprite && sprite->texture);
    // The sprite is made from the picture itself: without settings it covers the whole texture and
    // its pivot is in the middle.
    EXPECT_EQ(sprite->Size(), glm::vec2(40, 20));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(sprite->UvRect(), glm::vec4(0, 0, 1, 1));
    sprite->rect = engine::Rect{10, 5, 20, 10};
    // The rectangle is divided by the texture size: x runs from 10/40 to 30/40 and y from 5/20 to
    // 15/20, which gives 0.25 and 0.75 for both.
    EXPECT_EQ(sprite->UvRect(), glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>("UIRes/none"), nullptr);
}

TEST_F(AssetTest, ImportSettingsBesideAPictureSetItsWrapAndFilter) {
    engine::Texture source(8, 8);
    // "plain" gets no settings file, so it shows the defaults, and "far" sets just one of the two
    // members.
    for (const char* name : {"ground", "far", "plain", "odd"})
        ASSERT_TRUE(source.SavePng(PngPath(std::string("T/") + name + ".png")));
    Write("T/ground.import.json", R"({"wrap": "repeat", "filter": "trilinear"})");
    Write("T/far.import.json", R"({"filter": "mipmapped"})");
    // "mirror" is not an accepted wrap mode, while "point" is a valid filter, so this file mixes
    // one bad member with one good one.
    Write("T/odd.import.json", R"({"wrap": "mirror", "filter": "point"})");
    const auto ground = engine::Resources::Load<engine::Texture>("T/ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->wrap, engine::WrapMode::Repeat);
    EXPECT_EQ(ground->filter, engine::FilterMode::Trilinear);
    EXPECT_EQ(engine::Resources::Load<engine::Texture>("T/far")->filter, engine::FilterMode::Mipmapped);
    const auto plain = engine::Resources::Load<engine::Texture>("T/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->wrap, engine::WrapMode::Clamp);
    EXPECT_EQ(plain->filter, engine::FilterMode::Bilinear);
    // A bad member is reported and keeps its default; the good one still applies.
    const auto odd = engine::Resources::Load<engine::Texture>("T/odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->wrap, engine::WrapMode::Clamp);
    EXPECT_EQ(odd->filter, engine::FilterMode::Point);
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

TEST_F(AssetTest, ABorderInTheImportSettingsMakesThePictureANineSliceSprite) {
    engine::Texture source(16, 16);
    for (const char* name : {"frame", "bent"}) ASSERT_TRUE(source.SavePng(PngPath(std::string("T/") + name + ".png")));
    // The settings file is found by the picture's name with .import.json in place of .png.
    Write("T/frame.import.json", R"({"border": [6, 5, 4, 3]})");
    // This border has three numbers where four are needed, and one of them is negative. That
    // counts as one bad member and logs one error.
    Write("T/bent.import.json", R"({"border": [6, 5, -1], "filter": "point"})");
    const auto frame = engine::Resources::Load<engine::Sprite>("T/frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->border, glm::vec4(6, 5, 4, 3));
    // A bad border is reported and leaves the sprite unsliced; the texture's settings still apply.
    const auto bent = engine::Resources::Load<engine::Sprite>("T/bent");
    ASSERT_TRUE(bent && bent->texture);
    EXPECT_EQ(bent->border, glm::vec4(0.0f));
    EXPECT_EQ(bent->texture->filter, engine::FilterMode::Point);
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

TEST_F(AssetTest, MaterialFilesSetShaderColoursTextureAndPlacement) {
    engine::Texture(4, 4).SavePng(PngPath("Textures/wood.png"));
    // A colour may be a list or a hex string. The list here has three numbers, so alpha becomes 1;
    // the string's last two digits are alpha, and hex 80 is 128, or about 0.502.
    Write("Materials/Wood.json", R"({"shader": "Unlit/Texture", "color": [0.5, 0.25, 1],
        "mainTexture": "Textures/wood", "mainTextureOffset": [0.5, 0], "mainTextureScale": [2, 3],
        "colors": {"_TintColor": "#ff000080"}})");
    const auto m = engine::Resources::Load<engine::Material>("Materials/Wood");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Wood");
    EXPECT_EQ(m->shader, "Unlit/Texture");
    EXPECT_EQ(m->GetColor(), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_NEAR(m->GetColor("_TintColor").a, 128.0f / 255.0f, 1e-3f);
    // The pointers are compared, so this also shows that loading a path again gives the texture
    // that the material already holds.
    EXPECT_EQ(m->mainTexture, engine::Resources::Load<engine::Texture>("Textures/wood"));
    EXPECT_EQ(m->mainTextureOffset, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(m->mainTextureScale, glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(AssetTest, BadMaterialMembersAreReportedAndKeepTheirDefaults) {
    // Each member is wrong in its own way: a number for the shader, a string that is no colour, a
    // texture that does not exist, a scale with one number, and a tint with text among its
    // numbers. That makes the five errors counted below.
    Write("Materials/Bad.json", R"({"shader": 3, "color": "not a colour", "mainTexture": "Textures/none",
        "mainTextureScale": [1], "colors": {"_TintColor": [1, "x", 0]}})");
    Write("Materials/NotAnObject.json", "[1, 2]");
    const auto m = engine::Resources::Load<engine::Material>("Materials/Bad");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "");
    EXPECT_EQ(m->GetColor(), engine::colors::White);
    // The rejected tint is left out entirely and not stored as white, so HasColor can tell that it
    // was not set.
    EXPECT_FALSE(m->HasColor("_TintColor"));
    EXPECT_EQ(m->mainTexture, nullptr);
    EXPECT_EQ(m->mainTextureScale, glm::vec2(1.0f));
    EXPECT_EQ(engine::Log::ErrorCount(), 5);
    // This load comes after the error count is checked, so whatever it logs does not disturb the
    // five. Without an object at the top there is nothing to fill in, and the result is null.
    EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/NotAnObject"), nullptr);
}

TEST_F(AssetTest, TheShippedGrayMaterialNamesTheGrayShader) {
    // The path climbs from the test data to the assets that ship with the program. This root goes
    // in front of the temporary one, so the real file is what gets tested.
    runtime.GetResources().AddRootFirst(fs::path(BOXPAINT_TEST_DATA) / ".." / ".." / "assets");
    const auto gray = engine::Resources::Load<engine::Material>("shader/gray");
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->shader, "gray");
}

TEST_F(AssetTest, RenderersSharingALoadedMaterialCanTakeTheirOwnCopy) {
    Write("Materials/Tile.json",
          R"({"shader": "Unlit/Texture", "color": "#ffffff", "colors": {"_TintColor": [0, 1, 0, 1]}})");
    engine::Prefab tile;
    // The nested braces build JSON: pairs of a string and a value become an object, and the extra
    // pair around the component makes it a list of one.
    tile.tree = {{"name", "Tile"},
                 {"components", {{{"type", "MeshRenderer"}, {"mesh", "Quad"}, {"material", "Materials/Tile"}}}}};
    auto* a = engine::Instantiate(tile)->GetComponent<engine::MeshRenderer>();
    auto* b = engine::Instantiate(tile)->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(a && b && a->material);
    EXPECT_EQ(a->material, b->material);  // one loaded material for both
    // The copy replaces the renderer's own material, so the colour set on it shows up in
    // a->material while the other renderer keeps the shared white one.
    const auto own = a->OwnMaterial();
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(a->OwnMaterial(), own);  // made once
    EXPECT_EQ(a->material->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->material->GetColor(), Color(1, 1, 1, 1));
    // The copy starts with everything the loaded material had, including its named colours, and
    // not just the main colour.
    EXPECT_EQ(own->shader, "Unlit/Texture");
    EXPECT_EQ(own->GetColor("_TintColor"), Color(0, 1, 0, 1));
    // A material assigned later is copied again on the next use.
    a->material = b->material;
    // Here the renderer points at the shared material again. Its earlier copy must not be mistaken
    // for this one, or a later edit would reach both renderers.
    EXPECT_NE(a->OwnMaterial(), b->material);
    a->material = nullptr;
    // With no material to copy, OwnMaterial still returns one, so callers need not check for null
    // first.
    EXPECT_TRUE(a->OwnMaterial());
}

TEST(TransparencyTest, ShaderKindsAndTranslucentColoursDrawBlended) {
    // Either reason is enough: a shader name of a blended kind, even with a fully opaque colour,
    // or an alpha below 1 with a shader that is otherwise opaque.
    const struct {
        const char* shader;
        float alpha;
        bool transparent;
    } cases[] = {{"", 1.0f, false},
                 {"Unlit/Color", 1.0f, false},
                 {"", 0.5f, true},
                 {"Legacy Shaders/Transparent/Diffuse", 1.0f, true},
                 {"Particles/Additive", 1.0f, true},
                 {"Sprites/Default", 1.0f, true},
                 {"UI/Default", 1.0f, true}};
    for (const auto& c : cases) {
        engine::Material m;
        m.shader = c.shader;
        m.SetColor({1, 1, 1, c.alpha});
        EXPECT_EQ(engine::IsTransparent(&m), c.transparent) << c.shader << " " << c.alpha;
    }
    // A renderer without a material counts as opaque.
    EXPECT_FALSE(engine::IsTransparent(nullptr));
}

TEST(MeshTest, BuiltInMeshesHaveConsistentWindingAndFullTextures) {
    // The cube has 6 faces with 4 vertices and 6 indices each, since corners cannot be shared
    // between faces with different normals. The plane is a grid of 10 by 10 squares: 11 * 11 = 121
    // vertices and 100 * 6 = 600 indices.
    const struct {
        const char* name;
        std::size_t vertices, indices;
    } cases[] = {{"Quad", 4, 6}, {"Cube", 24, 36}, {"Plane", 121, 600}};
    for (const auto& c : cases) {
        const auto mesh = engine::Mesh::BuiltIn(c.name);
        ASSERT_TRUE(mesh) << c.name;
        EXPECT_EQ(mesh->vertices.size(), c.vertices) << c.name;
        ASSERT_EQ(mesh->indices.size(), c.indices) << c.name;
        // The two start at opposite ends, so the first vertex already pulls both inwards; at the
        // end they hold the true extent for coordinates within 0..1.
        glm::vec2 uvMin(1.0f), uvMax(0.0f);
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            // at() throws on an index beyond the vertices, so a bad index list fails the test
            // instead of reading stray memory.
            const auto& a = mesh->vertices.at(mesh->indices[i]);
            const auto& b = mesh->vertices.at(mesh->indices[i + 1]);
            const auto& d = mesh->vertices.at(mesh->indices[i + 2]);
            // Counter-clockwise seen from the front in a left-handed space: the edge cross
            // product points away from the viewer, against the normal.
            const glm::vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
            EXPECT_LT(glm::dot(cross, a.normal), 0.0f) << c.name << " triangle " << i / 3;
            // A triangle with no area has a cross product of zero, for which the winding could not
            // be judged.
            EXPECT_GT(glm::length(cross), 0.0f);
        }
        for (const auto& v : mesh->vertices) {
            uvMin = glm::min(uvMin, v.uv);
            uvMax = glm::max(uvMax, v.uv);
        }
        EXPECT_EQ(uvMin, glm::vec2(0.0f)) << c.name;
        EXPECT_EQ(uvMax, glm::vec2(1.0f)) << c.name;
    }
    // Each cube face spans the unit cube and the whole texture.
    const auto cube = engine::Mesh::Cube();
    // The product is the distance of the vertex from the centre along its face's normal: half a
    // unit for a cube of side 1.
    for (const auto& v : cube->vertices) EXPECT_FLOAT_EQ(glm::dot(v.position, v.normal), 0.5f);
    // An unknown name gives null and not some default shape.
    EXPECT_EQ(engine::Mesh::BuiltIn("Sphere"), nullptr);
    EXPECT_EQ(engine::Mesh::Quad()->vertices[0].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(engine::Mesh::Plane()->vertices[0].normal, glm::vec3(0, 1, 0));
}

class ParticleTest : public RuntimeTest {
protected:
    engine::ParticleSystem* Make() {
        auto* go = engine::GameObject::Create("Sparks");
        return go->AddComponent<engine::ParticleSystem>();
    }
    // The default step of 0.1 s makes a rate of 10 emit one particle a step, which the counts in
    // these tests are built on.
    void Run(int steps, double dt = 0.1) {
        for (int i = 0; i < steps; ++i) runtime.Step(dt);
    }
};

TEST_F(ParticleTest, EmissionRateLifetimeAndTheCapSetTheCount) {
    // The lifetime 0.95 lies between two steps, so rounding in the summed ages cannot tip a
    // particle over. At 25 a second each step is worth 2.5 particles, and the carried half gives
    // running totals of 2, 5, 7 and 10.
    const struct {
        float rate, lifetime;
        int maxParticles, steps, expected;
    } cases[] = {
        {10, 0.95f, 100, 5, 5},    // one a step
        {10, 0.95f, 100, 30, 10},  // steady: a lifetime's worth (ages 0 .. 0.9)
        {10, 0.95f, 4, 30, 4},     // capped
        {25, 10.0f, 100, 4, 10},   // 2.5 a step: fractions carry over
        {0, 1.0f, 100, 10, 0},
    };
    for (const auto& c : cases) {
        engine::ParticleSystem* p = Make();
        p->emissionRate = c.rate;
        p->startLifetime = c.lifetime;
        p->maxParticles = c.maxParticles;
        Run(c.steps);
        EXPECT_EQ(p->ParticleCount(), c.expected) << c.rate << "/s for " << c.steps << " steps";
        // The system is destroyed before the next case, so each one steps with a single system in
        // the world.
        world.Destroy(&p->GetGameObject());
    }
}

TEST_F(ParticleTest, StopLetsParticlesDieAndClearRemovesThem) {
    engine::ParticleSystem* p = Make();
    p->emissionRate = 10;
    p->startLifetime = 0.55f;
    p->startSpeed = 2.0f;
    // With no cone each particle flies straight ahead, so the position can be worked out exactly.
    p->coneAngle = 0.0f;
    p->GetTransform().SetPosition({1, 2, 3});
    EXPECT_TRUE(p->IsPlaying());
    Run(3);
    ASSERT_EQ(p->ParticleCount(), 3);
    // The oldest has moved 0.2 world units along +z a step, for two steps.
    EXPECT_NEAR(p->Particles()[0].position.z, 3.4f, 1e-4f);
    EXPECT_NEAR(p->Particles()[0].position.x, 1.0f, 1e-4f);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    Run(1);
    EXPECT_EQ(p->ParticleCount(), 3);  // no new ones, none old enough to die
    // After the stop the three are aged 0.3, 0.2 and 0.1 s. Four more steps make that 0.7, 0.6 and
    // 0.5, and only the last is still below the lifetime of 0.55.
    Run(4);
    EXPECT_EQ(p->ParticleCount(), 1);  // the youngest is 0.5 s old
    Run(1);
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    Run(3);
    EXPECT_EQ(p->ParticleCount(), 3);
    // Clear removes the particles but leaves the system playing, the reverse of Stop, which ends
    // emission and leaves the particles.
    p->Clear();
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(ParticleTest, NonLoopingSystemsStopAfterTheirDurationAndPlayOnAwakeCanBeOff) {
    engine::ParticleSystem* once = Make();
    once->looping = false;
    // At 0.1 s a step, four steps end within 0.45 s and the fifth does not, so four particles are
    // made. The long lifetime keeps them alive to be counted.
    once->duration = 0.45f;
    once->emissionRate = 10;
    once->startLifetime = 100;
    Run(10);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->ParticleCount(), 4);

    // The system is built from data here so that playOnAwake is already false when it wakes.
    engine::GameObject* go = engine::BuildObject(
        {{"name", "Idle"},
         {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"emissionRate", 10}}}}},
        nullptr, "test");
    auto* idle = go->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(idle);
    Run(3);
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(idle->ParticleCount(), 0);
    // Emit adds particles at once, even while the system is not playing.
    idle->Emit(2);
    EXPECT_EQ(idle->ParticleCount(), 2);
}

TEST_F(ParticleTest, FadingParticlesLoseAlphaOverTheirLife) {
    engine::ParticleSystem* p = Make();
    p->startColor = {1, 0.5f, 0, 1};
    // The particle is filled in by hand, so the colour can be checked at an exact age: 0.5 s of 2
    // s leaves three quarters of the alpha. Red, green and blue stay as they were.
    engine::Particle particle;
    particle.color = p->startColor;
    particle.lifetime = 2.0f;
    particle.age = 0.5f;
    EXPECT_EQ(p->ColorOf(particle), Color(1, 0.5f, 0, 0.75f));
    p->fadeOut = false;
    EXPECT_EQ(p->ColorOf(particle), p->startColor);
}

TEST_F(RuntimeTest, TrailsRecordPositionsForTheirTimeOnly) {
    auto* go = engine::GameObject::Create("Comet");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        // The position is set before the step, so position i is recorded at (i + 1) * 0.1 seconds.
        // Each move is one unit, well above the minimum distance.
        go->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        runtime.Step(0.1);
    }
    // Points of the last 0.25 s: recorded at 0.8, 0.9 and 1.0 s (positions 7, 8, 9).
    ASSERT_EQ(trail->Points().size(), 3u);
    EXPECT_EQ(trail->Points().front().position, glm::vec3(7, 0, 0));
    EXPECT_EQ(trail->Points().back().position, glm::vec3(9, 0, 0));
    // Moves shorter than minVertexDistance add no point.
    go->GetTransform().SetPosition({9.2f, 0, 0});
    runtime.Step(0.1);
    EXPECT_EQ(trail->Points().back().position, glm::vec3(9, 0, 0));
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {0, 0, 1, 0};
    EXPECT_EQ(trail->ColorAt(1.0, 1.0), Color(1, 0, 0, 1));
    // The arguments are the time the point was recorded and the current time. An age of 0.125 s is
    // half of 0.25 s, so each channel lies midway between the two colours.
    EXPECT_EQ(trail->ColorAt(1.0, 1.125), Color(0.5f, 0, 0.5f, 0.5f));
    // A point much older than the trail's time takes the end colour; the blend does not run on
    // past it.
    EXPECT_EQ(trail->ColorAt(0.0, 5.0), Color(0, 0, 1, 0));
    trail->emitting = false;
    // One step of 0.5 s is longer than the trail's 0.25 s, so all old points expire, and with
    // emitting off no new one takes their place.
    runtime.Step(0.5);
    EXPECT_TRUE(trail->Points().empty());
}

TEST(TextInputTest, TypedTextLastsOneFrameAndFieldsSwitchTextInput) {
    engine::Input input;
    EXPECT_FALSE(input.TextInputWanted());
    input.StartTextInput();
    EXPECT_TRUE(input.TextInputWanted());
    // Text that arrives in several pieces is joined in order. The second piece is a single
    // character made of two bytes, which must stay together.
    input.QueueText("ab");
    input.QueueText("\xc3\xa9");
    EXPECT_EQ(input.TextThisFrame(), "");  // nothing before the frame starts
    input.BeginFrame();
    EXPECT_EQ(input.TextThisFrame(), "ab\xc3\xa9");
    // The second frame has no new text, and the first frame's text must not be seen twice.
    input.BeginFrame();
    EXPECT_EQ(input.TextThisFrame(), "");
    input.StopTextInput();
    EXPECT_FALSE(input.TextInputWanted());
}

TEST(HeadlessScreenshotTest, HeadlessApplicationsHaveNoFrameAndSaySo) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::Reset();
    engine::ApplicationConfig config;
    config.headless = true;
    // Without a window nobody can close the application, so the frame limit is what makes Run
    // return.
    config.frameLimit = 2;
    const fs::path file = fs::temp_directory_path() / "boxpaint-headless-shot.png";
    // A picture left by an earlier run would make the final check for a missing file fail for the
    // wrong reason.
    fs::remove(file);
    {
        engine::Application app(config);
        app.Run();
        EXPECT_FALSE(app.HasWindow());
        // The direct call and the automation action are both tried; each reports failure and logs
        // one warning, which gives the two counted below.
        EXPECT_FALSE(app.SaveScreenshot(file.string()));
        EXPECT_FALSE(engine::automation::RunAction("screenshot", {{"screenshot", file.string()}}));
        EXPECT_EQ(engine::Log::WarningCount(), 2);
        const auto lines = engine::Log::LastLines();
        EXPECT_EQ(lines.back(),
                  "[warning] screenshot: no frame exists in a run without a window; " + file.string() + " not written");
    }
    EXPECT_FALSE(fs::exists(file));
    // The application has left its scope by now, and its action handler must go with it, or a
    // later action would call into a destroyed object.
    EXPECT_FALSE(engine::automation::HasActionHandler("screenshot"));  // gone with the application
    engine::Log::SetEchoToStderr(true);
}

TEST_F(RuntimeTest, ASceneFileDeclaresCamerasMeshRenderersAndACameraCanvas) {
    runtime.GetResources().AddRootFirst(fs::path(BOXPAINT_TEST_DATA) / "render");
    ASSERT_TRUE(engine::LoadScene("Scenes/RenderCube"));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    auto* main = world.Find("Main Camera")->GetComponent<engine::Camera>();
    auto* ui = world.Find("UICamera")->GetComponent<engine::Camera>();
    ASSERT_TRUE(main && ui);
    EXPECT_EQ(main->GetTransform().Position(), glm::vec3(0, 0, -5));
    // The two cameras split the layers: layer 5 belongs to the UI camera alone and layer 0 to the
    // main camera alone, so nothing on them is drawn twice.
    EXPECT_FALSE(main->Draws(5));
    EXPECT_TRUE(main->Draws(0));
    EXPECT_TRUE(ui->orthographic);
    EXPECT_EQ(ui->clearFlags, engine::CameraClear::Depth);
    EXPECT_TRUE(ui->Draws(5));
    EXPECT_FALSE(ui->Draws(0));
    auto* cube = world.Find("Cube")->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(cube && cube->material);
    // The pointers are compared, so the mesh named in the scene is the shared built-in cube and
    // not a second copy.
    EXPECT_EQ(cube->DrawnMesh(), engine::Mesh::Cube());
    EXPECT_EQ(cube->material->GetColor(), Color(1, 0, 0, 1));
    auto* canvas = world.Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    // The canvas must end up with the very camera object found by name above, which shows that the
    // reference in the scene file was resolved.
    EXPECT_EQ(canvas->DrawingCamera(), ui);
}

}  // namespace
