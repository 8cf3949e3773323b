// The whole game, headless (logic only, no window, GL or sound): a frame of the real scene
// Scenes/Main while levels are played one after another with the economy on, against the same
// with the economy off, both measured in the same run; prints the ratio, both frame rates
// (from the CPU time of the calling thread) and the levels each player won.
// The player plays as one would: a solve of the whole level through the "solve_level"
// automation action; a popup (lottery, chests, rewards, gift, rating) shown for 1.5 s gets a
// press on one of its buttons, the next one each time, until it goes; after a victory the
// menu button's tap starts the next level (with the economy on, once no popup is left).
// Each session runs on a fresh temporary data folder.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "puzzle/GameManager.h"
#include "puzzle/PuzzleAutomation.h"
#include "support/BenchSupport.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

// Frames of play measured: a few levels' worth (a first level takes about 2,000 frames).
constexpr int kPlayFrames = 12000;
constexpr int kPopupPatience = 90;  // frames a popup is left alone before a button press

// A headless session of the main scene, the economy forced on or off.
class Session : public bench::HeadlessSession {
public:
    explicit Session(bool economy) : HeadlessSession("economy", game::LaunchOptions{}) {
        // Forced as --economy on|off forces it.
        WZManage::isForecOpen = economy;
        ok = engine::LoadScene("Scenes/Main");
    }
};

class Player {
public:
    void BeforeFrame() {
        GameManager* gm = App::GameManager;
        UIManager* ui = UIManager::Instance;
        if (!gm || !ui) return;
        if (UIBase* popup = TopPopup(*ui)) {
            if (popup != m_popup.Get()) {
                m_popup = engine::Ref<UIBase>(popup);
                m_popupFrames = 0;
            }
            if (++m_popupFrames % kPopupPatience == 0) PressNextButton(*popup);
            return;
        }
        m_popup = engine::Ref<UIBase>();
        if (gm->isWin) {
            if (!m_won) ++levelsWon;
            m_won = true;
            // The button grows in over 0.5 s after the victory (economy off) or once the chests
            // are done (economy on); tap again if nothing happened.
            if (++m_wonFrames % kPopupPatience == 0) {
                UIBase* game = ui->Registered(EUITYPE::UIGame);
                if (game && !WZManage::wzIsOpen())
                    engine::automation::RunAction("click", {{"click", "UIGame/btnMenu"}});
                else if (game)
                    game->ClickByName("btnMenu");
            }
            return;
        }
        m_won = false;
        m_wonFrames = 0;
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        if (!gm->HuaKuai || puzzle::Solver()->Busy()) return;
        if (!engine::automation::RunAction("solve_level", {{"solve_level", true}})) {
            ++solveRefusals;
            m_wait = 60;  // a face that cannot be planned now: try again in a second
        }
    }

    int levelsWon = 0;
    int solveRefusals = 0;
    int presses = 0;

private:
    static UIBase* TopPopup(UIManager& ui) {
        for (EUILEVELTYPE layer : {EUILEVELTYPE::Pop, EUILEVELTYPE::Middle}) {
            const std::vector<UIBase*> shown = ui.VisibleList(layer);
            if (!shown.empty()) return shown.front();
        }
        return nullptr;
    }
    void PressNextButton(UIBase& popup) {
        std::vector<engine::Button*> buttons;
        for (engine::Button* b : popup.GetGameObject().GetComponentsInChildren<engine::Button>())
            if (b->GetGameObject().ActiveInHierarchy()) buttons.push_back(b);
        if (buttons.empty()) return;
        engine::Button* button = buttons[static_cast<std::size_t>(m_pressIndex++) % buttons.size()];
        popup.OnClick(&button->GetGameObject());
        ++presses;
    }

    bool m_won = false;
    int m_wonFrames = 0;
    int m_wait = 0;
    engine::Ref<UIBase> m_popup;
    int m_popupFrames = 0;
    int m_pressIndex = 0;
};

void PlayLevels(benchmark::State& state, bool economy) {
    Session session(economy);
    if (!session.ok || !session.PassLoading()) {
        state.SkipWithError("the main scene did not reach the game screen");
        return;
    }
    Player player;
    for (auto _ : state) {
        player.BeforeFrame();
        session.Step();
    }
    state.counters["levels_won"] = player.levelsWon;
    state.counters["popup_presses"] = player.presses;
    state.counters["solve_refusals"] = player.solveRefusals;
    state.counters["level_reached"] = App::gameData ? App::gameData->level : -1;
}

void BM_EconomyOffPlayFrame(benchmark::State& state) { PlayLevels(state, false); }
BENCHMARK(BM_EconomyOffPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);

void BM_EconomyOnPlayFrame(benchmark::State& state) { PlayLevels(state, true); }
BENCHMARK(BM_EconomyOnPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Everything measured here runs on the calling thread, so its CPU time is the cost.
    bench::MeanCpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double off = reporter.times["BM_EconomyOffPlayFrame"];
    const double on = reporter.times["BM_EconomyOnPlayFrame"];
    if (off > 0 && on > 0) {
        std::printf("economy-on frame / economy-off frame: %.2f\n", on / off);
        std::printf("frames per second: economy on %.0f, economy off %.0f\n", 1e6 / on, 1e6 / off);
    }
    benchmark::Shutdown();
    return 0;
}
