/*
 * Plays the puzzle by itself: Begin arms the solver, PlanFace turns the live tiles and the
 * slider's cell into a search whose result fills m_plan, and Update sends one swipe of that plan
 * whenever CanSwipe allows. The board is read afresh for each plan, so a used-up plan on an
 * unfinished face leads to a new search from where the slider then stands. The action handlers
 * start a solve and return without waiting for its end; Update carries it on over the following
 * frames.
 */
#include "puzzle/PuzzleAutomation.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/App.h"
#include "core/GameData.h"
#include "engine/Automation.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "levels/Face.h"
#include "levels/Solver.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/HuaKuai55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/PlanOne55.h"
#include "puzzle/ToolOne55.h"

namespace puzzle {

// Search budget of one face; the level pack's faces stay far below it.
constexpr std::uint64_t kMaxExpansions = 4'000'000;

namespace {

// The cast relies on dirEunm and levels::Face numbering the faces alike.
levels::FaceRect RectOf(const GameManager& gm, dirEunm face) {
    return levels::FaceRectOf(static_cast<levels::Face>(face), gm.mapData.setX, gm.mapData.setY, gm.mapData.setZ);
}

// Null while there is no MapManage as well as when it has no house, so callers have one pointer to
// test.
const HouseOne55* HouseOf(const GameManager& gm) { return gm.MapManage ? gm.MapManage->house : nullptr; }

}  // namespace

levels::Cell FaceOrigin(const GameManager& gm, dirEunm face) {
    const levels::FaceRect rect = RectOf(gm, face);
    return {rect.x0, rect.y0};
}

std::optional<levels::FaceBoard> LiveFaceBoard(const GameManager& gm, dirEunm face) {
    const HouseOne55* house = HouseOf(gm);
    const int f = static_cast<int>(face);
    // RectOf casts the value unchecked, so anything outside 0 to 3 is turned away before it is
    // called.
    if (!house || f < 0 || f > 3) return std::nullopt;
    const levels::FaceRect rect = RectOf(gm, face);
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    levels::FaceBoard board(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            // The board counts cells from the face's own corner while planAt takes grid cells,
            // hence ToGrid for reading a tile and ToLocal for the start below.
            const levels::Cell grid = rect.ToGrid({x, y});
            const PlanOne55* tile = house->planAt(grid.x, grid.y);
            // A missing tile is blocked just like one closed to the slider, so the search keeps to
            // tiles that exist.
            board.SetBlocked({x, y}, !tile || !tile->canMove);
        }
    }
    if (const MianData mian = gm.mianOf(face); mian.huaKuaiP)
        board.SetStart(rect.ToLocal({static_cast<int>(mian.huaKuaiP->x), static_cast<int>(mian.huaKuaiP->y)}));
    return board;
}

// Walks the same rectangle as LiveFaceBoard and gives the same local cells, which lets PlanFace
// hand both results to one search.
std::vector<levels::Cell> LivePaintedCells(const GameManager& gm, dirEunm face) {
    std::vector<levels::Cell> painted;
    const HouseOne55* house = HouseOf(gm);
    if (!house) return painted;
    const levels::FaceRect rect = RectOf(gm, face);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const levels::Cell grid = rect.ToGrid({x, y});
            const PlanOne55* tile = house->planAt(grid.x, grid.y);
            if (tile && tile->hasBePaint) painted.push_back({x, y});
        }
    }
    return painted;
}

glm::vec2 ScreenDirectionOf(levels::Swipe swipe) {
    switch (swipe) {
        case levels::Swipe::up:
            return {0, 1};
        case levels::Swipe::down:
            return {0, -1};
        case levels::Swipe::left:
            return {-1, 0};
        case levels::Swipe::right:
            return {1, 0};
    }
    // Reached just by a value outside the four directions; a zero vector gives a drag that ends
    // where it began.
    return {0, 0};
}

}  // namespace puzzle

// Starting again while a solve runs replaces it, since the old plan is dropped. A result of true
// can mean merely that the solver is armed and waits for its turn to plan.
bool PuzzleSolver55::Begin(bool wholeLevel) {
    const GameManager* gm = App::GameManager;
    if (!gm) {
        engine::Log::Warning("solve: no level controller");
        return false;
    }
    if (gm->isWin) {
        engine::Log::Warning("solve: the level is already won");
        return false;
    }
    m_wholeLevel = wholeLevel;
    m_active = true;
    // No face has the number -1, so Update plans the first face it meets instead of taking it for
    // a finished one.
    m_face = -1;
    m_plan.clear();
    // When a slider waits for input now, plan at once so that a face that cannot be
    // finished is reported to the caller; otherwise Update plans when play allows it.
    if (CanSwipe() && !PlanFace()) {
        m_active = false;
        return false;
    }
    return true;
}

// The slider must rest on the face being shown because PlanFace takes the board from showingDir
// but the starting cell from the slider; if the two differed, the cell would be measured against
// another face's origin. The other tests hold back a swipe during the input lock, an animation, a
// rotation of the box or an overlay.
bool PuzzleSolver55::CanSwipe() const {
    const GameManager* gm = App::GameManager;
    if (!gm || gm->isWin || gm->interval() > 0 || gm->isPlayAnction()) return false;
    if (gm->MapManage && gm->MapManage->isRotate) return false;
    if (gm->UIGame && gm->UIGame->OverlayOpen()) return false;
    const HuaKuai55* slider = gm->HuaKuai;
    return slider && !slider->isMove && slider->dir == gm->showingDir;
}

// Searches from the slider's present cell, not from the board's start, and counts painted tiles as
// done. m_face and m_plan change only after a successful search, so a failure leaves the earlier
// plan as it was and the caller decides whether to stop.
bool PuzzleSolver55::PlanFace() {
    const GameManager* gm = App::GameManager;
    if (!gm || !gm->HuaKuai) return false;
    const dirEunm face = gm->showingDir;
    const auto board = puzzle::LiveFaceBoard(*gm, face);
    if (!board) {
        engine::Log::Warning("solve: no box to solve");
        return false;
    }
    const levels::Cell origin = puzzle::FaceOrigin(*gm, face);
    // For example, with a face origin of (5, 0) a slider at grid cell (7, 3) starts the search at
    // local cell (2, 3).
    const levels::Cell at{static_cast<int>(gm->HuaKuai->P.x) - origin.x, static_cast<int>(gm->HuaKuai->P.y) - origin.y};
    levels::SwipeSearch search;
    // A standard exception from the search is logged and treated like an unsolvable face, so it
    // does not escape into Update or an action handler.
    try {
        search = levels::LeastSwipesFrom(*board, at, puzzle::LivePaintedCells(*gm, face), puzzle::kMaxExpansions);
    } catch (const std::exception& e) {
        engine::Log::Warning("solve: face ", static_cast<int>(face), " cannot be searched: ", e.what());
        return false;
    }
    if (search.status != levels::SwipeSearch::Status::solved) {
        engine::Log::Warning("solve: face ", static_cast<int>(face), " cannot be finished from here");
        return false;
    }
    m_face = static_cast<int>(face);
    m_plan = std::move(search.swipes);
    engine::Log::Info("solve: face ", m_face, " in ", m_plan.size(), " swipes");
    return true;
}

bool PuzzleSolver55::Sending() const { return engine::Input::Current().DragPending(); }

void PuzzleSolver55::SendSwipe(levels::Swipe swipe) {
    if (Sending()) return;
    const glm::vec2 centre =
        glm::vec2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())) * 0.5f;
    // The direction has length one, so the drag is kSwipeDistance pixels long: on a 1080 by 1920
    // screen a swipe up starts at (540, 960) and ends that far above it.
    engine::Input::Current().QueueDrag(0, centre,
                                       centre + puzzle::ScreenDirectionOf(swipe) * engine::automation::kSwipeDistance,
                                       engine::automation::kSwipeMoves);
}

void PuzzleSolver55::Update() {
    // Tested before m_active so that a swipe sent through SendSwipe without a solve sets the
    // settling frame too.
    if (Sending()) {
        // One frame more once the release is in, so that the slider has started moving.
        m_settle = 1;
        return;
    }
    if (!m_active) return;
    if (m_settle > 0) {
        --m_settle;
        return;
    }
    const GameManager* gm = App::GameManager;
    if (!gm || gm->isWin) {
        m_active = false;
        return;
    }
    // Waiting leaves the plan untouched; the same swipe is tried again in the next frame.
    if (!CanSwipe()) return;
    const int face = static_cast<int>(gm->showingDir);
    // Say m_face is 0 and face 1 is now shown: a single-face solve ends, while a whole-level solve
    // plans face 1. With m_face still -1 both kinds go on to plan.
    if (face != m_face) {
        // The face planned for is done.
        if (m_face != -1 && !m_wholeLevel) {
            m_active = false;
            return;
        }
        if (!PlanFace()) {
            m_active = false;
            return;
        }
    } else if (m_plan.empty()) {
        // Every planned swipe was sent and the face is still shown: plan again from here.
        if (!PlanFace() || m_plan.empty()) {
            m_active = false;
            return;
        }
    }
    // SendSwipe drops its swipe while a drag is pending, but the test at the top of Update has
    // ruled that out, so a swipe taken off the plan here does get queued.
    const levels::Swipe swipe = m_plan.front();
    m_plan.erase(m_plan.begin());
    SendSwipe(swipe);
}

namespace {

engine::Ref<PuzzleSolver55> g_solver;

}  // namespace

// The host object is created again whenever g_solver refers to nothing; otherwise callers share
// one solver and therefore one plan.
PuzzleSolver55* puzzle::Solver() {
    if (!g_solver) {
        engine::GameObject* host = engine::GameObject::Create("PuzzleSolver");
        g_solver.Reset(host->AddComponent<PuzzleSolver55>());
    }
    return g_solver.Get();
}

namespace {

// Gives JSON null without a level controller, so a script can tell that from a level whose
// gameData is absent, which reports level 0.
nlohmann::json LevelDump() {
    const GameManager* gm = App::GameManager;
    if (!gm) return nullptr;
    return {{"level", gm->gameData ? gm->gameData->level : 0},
            {"showingDir", static_cast<int>(gm->showingDir)},
            {"hasPaint", gm->hasPaint},
            {"isWin", gm->isWin},
            {"interval", gm->interval()},
            {"isPlayAnction", gm->isPlayAnction()},
            {"frame", engine::Time::FrameCount()},
            {"time", engine::Time::Now()}};
}

}  // namespace

void RegisterPuzzleCore() {
    engine::ComponentRegistry::Register<HouseOne55>("HouseOne55", 0);
    engine::ComponentRegistry::Register<PlanOne55>("PlanOne55", 0);
    engine::ComponentRegistry::Register<ToolOne55>("ToolOne55", 0);
    engine::ComponentRegistry::Register<HuaKuai55>("HuaKuai55", 0);
    engine::ComponentRegistry::Register<PuzzleSolver55>("PuzzleSolver55", 0);
    engine::automation::SetDumpProvider("level", [] { return LevelDump(); });
    // The script gets Begin's result at once. After true, progress has to be followed through the
    // level dump, for instance its isWin and showingDir members.
    engine::automation::SetActionHandler("solve_face",
                                         [](const nlohmann::json&) { return puzzle::Solver()->Begin(false); });
    engine::automation::SetActionHandler("solve_level",
                                         [](const nlohmann::json&) { return puzzle::Solver()->Begin(true); });
}
