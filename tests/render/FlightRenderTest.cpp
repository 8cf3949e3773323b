// The real game with the economy on, drawn in a window of the default size (426 x 693): the top
// bar over the first level, then a diamond flight on its way from the middle of the screen into
// the bar. The icons of the flight must be drawn where they are, above the game and the bar;
// the frames are kept among the build's artefacts (flight-topbar.png, flight-diamonds.png,
// flight-arrival.png).

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSetup.h"
#include "RenderTestSupport.h"
#include "core/App.h"
#include "core/GameData.h"
#include "core/LocalStorage.h"
#include "core/Util.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "puzzle/GameManager.h"
#include "sdk/SdkState.h"
#include "ui/UIManager.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGameTop55.h"

namespace {

using namespace rendertest;
namespace fs = std::filesystem;
using engine::Color;

constexpr int kWidth = 426, kHeight = 693;

void ResetSdkLayer() {
    sdk::SdkState::ResetAll();
    GF::Util::Reset();
    GF::Util::LocalStorage::ClearCache();
}

// The diamond's blue: bright, blue well above red.
bool IsDiamondBlue(const Color& c) { return c.b > 0.7f && c.b - c.r > 0.3f && c.g > 0.45f; }

class FlightRenderTest : public ::testing::Test {
protected:
    FlightRenderTest()
        : dir(fs::temp_directory_path() / ("boxpaint-flight-" + std::to_string(::getpid()))), runtime(Config(dir)) {}
    ~FlightRenderTest() override {
        ResetSdkLayer();
        std::error_code ec;
        fs::remove_all(dir, ec);
        engine::Log::SetEchoToStderr(true);
    }

    static engine::RuntimeConfig Config(const fs::path& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A player who has chosen the games and done the tutorial: no first-start popup.
        const nlohmann::json record{{"hasAgree", true}, {"arrSelectSkinId", {1}}, {"hasGuide", 1}};
        const nlohmann::json prefs{{"values", {{"LocalData", {{"string", record.dump()}}}}}, {"version", 1}};
        std::ofstream(dir / "prefs.json") << prefs.dump(2);
        engine::Log::SetEchoToStderr(false);
        ResetSdkLayer();
        engine::RuntimeConfig config;
        config.assetRoots = {BOXPAINT_SOURCE_ASSETS, BOXPAINT_GENERATED_ASSETS};
        config.dataDir = dir;
        return config;
    }

    void SetUp() override {
        ASSERT_TRUE(StartWindow(platform, kWidth, kHeight))
            << "no window: run the render tests with a display (xvfb-run)";
        game::LaunchOptions launch;
        launch.economy = "on";
        game::RegisterGame(launch);
        ASSERT_TRUE(engine::LoadScene("Scenes/Main"));
        for (int i = 0; i < 3000 && !InPlay(); ++i) runtime.Step(1.0 / 60.0);
        ASSERT_TRUE(InPlay()) << ::testing::PrintToString(engine::Log::LastLines());
        Draw(120);  // the camera settles on the first face
    }
    static bool InPlay() {
        const GameManager* gm = App::GameManager;
        return gm && gm->UIGame && gm->HuaKuai;
    }
    std::shared_ptr<engine::Texture> Draw(int frames = 1) { return DrawFrames(platform, runtime, frames); }
    static void Keep(const engine::Texture& frame, const std::string& name) { KeepFrame(frame, name); }
    // Where an interface object's centre is drawn, in pixels from the lower left.
    static glm::ivec2 OnScreen(const engine::Transform& t) {
        const glm::vec3 p = UIManager::Instance->UICamera()->WorldToScreenPoint(t.Position());
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    fs::path dir;
    engine::Runtime runtime;
    engine::SdlPlatform platform;  // goes before the runtime: its GL objects first
};

TEST_F(FlightRenderTest, TheDiamondFlightsIconsAreDrawnOverTheGameOnTheirWayIntoTheTopBar) {
    UIEffect55* effect = UIEffect55::Find();
    auto* top = UIManager::Instance->GetCom<UIGameTop55>(EUITYPE::UIGameTop);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(top, nullptr) << "the economy is on: the game screen keeps the top bar open";
    const auto before = Draw();
    Keep(*before, "flight-topbar.png");
    // The bar's diamond icon is drawn in its blue.
    const glm::ivec2 barIcon = OnScreen(*top->zuanShiNode->GetChild(0));
    EXPECT_TRUE(IsDiamondBlue(PixelAt(*before, barIcon.x, barIcon.y))) << barIcon.x << "," << barIcon.y;

    // The middle of the screen: the centre of the game screen, which fills it.
    const glm::vec3 middle = UIManager::Instance->Registered(EUITYPE::UIGame)->GetTransform().Position();
    bool done = false;
    effect->AddZuanShiEffect(middle, 100.0f, [&done] { done = true; });
    const auto flying = Draw(40);  // 0.67 s: the icons are scattering round the middle
    Keep(*flying, "flight-diamonds.png");

    int icons = 0, drawn = 0;
    for (const engine::Transform* icon : effect->zuanShiEfParent->Children()) {
        if (!icon->GetGameObject().ActiveInHierarchy()) continue;
        ++icons;
        const glm::ivec2 at = OnScreen(*icon);
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << at.x << "," << at.y;
        // Around its centre (its highlight, or sky of nearly its blue, may lie just there).
        bool shows = false;
        for (int dy = -3; dy <= 3 && !shows; ++dy)
            for (int dx = -3; dx <= 3 && !shows; ++dx) {
                const int x = std::clamp(at.x + dx, 0, kWidth - 1), y = std::clamp(at.y + dy, 0, kHeight - 1);
                const Color now = PixelAt(*flying, x, y);
                const Color d = glm::abs(now - PixelAt(*before, x, y));
                shows = IsDiamondBlue(now) && std::max({d.r, d.g, d.b}) > 0.1f;
            }
        if (shows) ++drawn;
    }
    EXPECT_EQ(icons, 6);
    EXPECT_EQ(drawn, icons) << "every icon in flight shows at its place";

    Keep(*Draw(45), "flight-arrival.png");  // 1.4 s: the icons land on the bar one by one
    for (int i = 0; i < 300 && !done; ++i) Draw();
    EXPECT_TRUE(done);
    EXPECT_EQ(top->zuanShi->GetText(), "100");
    const auto after = Draw();
    EXPECT_TRUE(IsDiamondBlue(PixelAt(*after, barIcon.x, barIcon.y))) << "the bar's icon is back in its place";
}

}  // namespace
