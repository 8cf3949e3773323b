/*
 * Turns touch events and key presses into slider moves or, once the level is won, drags into a
 * spin of the box. Start subscribes handlers that capture this object, so OnDestroy has to remove
 * them. mouseMove measures from startP and takes it anew after each move it sends, so one long
 * drag can send several; doMove reduces the drag to one axis. Keys enter at keyMove and meet the
 * swipes in MoveSlider.
 */
#include "TouchControl55.h"

#include <cmath>

#include "core/App.h"
#include "engine/Input.h"
#include "puzzle/GameManager.h"
#include "puzzle/HuaKuai55.h"
#include "puzzle/MapManage55.h"

void TouchControl55::Start() {
    m_down = TouchTool55::onDown.Add([this](const glm::vec3& pos, int id) { mouseDown(pos, id); });
    m_move = TouchTool55::onMove.Add([this](const glm::vec3& pos, int id) { mouseMove(pos, id); });
    m_up = TouchTool55::onUp.Add([this](const glm::vec3& pos, int id) { mouseUp(pos, id); });
}

void TouchControl55::OnDestroy() {
    TouchTool55::onDown.Remove(m_down);
    TouchTool55::onMove.Remove(m_move);
    TouchTool55::onUp.Remove(m_up);
}

void TouchControl55::Update() {
    struct Key {
        const char* name;
        glm::vec2 dir;
    };
    static constexpr Key kKeys[] = {
        {"Left", {-1, 0}}, {"A", {-1, 0}}, {"Right", {1, 0}}, {"D", {1, 0}},
        {"Up", {0, 1}},    {"W", {0, 1}},  {"Down", {0, -1}}, {"S", {0, -1}},
    };
    for (const Key& key : kKeys)
        if (engine::Input::GetKeyDown(key.name)) keyMove(key.dir);
}

bool TouchControl55::getCanControl() const {
    if (TouchTool55::IsTouchUI()) return false;
    // Without a level controller there is no lock to wait for, so input counts as allowed.
    return !App::GameManager || !(App::GameManager->interval() > 0.0f);
}

void TouchControl55::mouseDown(const glm::vec3& pos, int /*id*/) {
    if (!getCanControl()) return;
    startP = pos;
    touchRoundP = pos;
}

void TouchControl55::mouseMove(const glm::vec3& pos, int /*id*/) {
    if (!getCanControl()) return;
    const bool won = App::GameManager && App::GameManager->isWin;
    // The spin gets the step since the previous event, not the whole drag: a finger going from x
    // 300 to 310 passes -10.
    if (won && touchRoundP && !TouchTool55::IsTouchUI())
        if (MapManage55* map = App::GameManager->MapManage) map->victoryTouchRound(touchRoundP->x - pos.x);
    touchRoundP = pos;
    ++cdIndex;
    if (!won && startP && cdIndex >= cdCount) {
        // Leaving here keeps startP and cdIndex, so a slow drag adds up. With steps of 8 pixels
        // the second event measures 16 and returns, and the third measures 24 and sends the move.
        if (glm::distance(*startP, pos) < kSwipeMin) return;
        doMove(pos - *startP);
    }
    if (cdIndex < cdCount) return;
    cdIndex = 0;
    startP = pos;
}

void TouchControl55::mouseUp(const glm::vec3& /*pos*/, int /*id*/) {
    if (!getCanControl()) return;
    startP.reset();
    touchRoundP.reset();
    cdIndex = 0;
}

void TouchControl55::doMove(const glm::vec3& d) {
    if (!startP) return;
    glm::vec2 dir;
    // The longer axis wins and a tie goes to the vertical: (30, -12) gives (1, 0), while (20, 20)
    // gives (0, 1).
    if (std::abs(d.x) > std::abs(d.y))
        dir = {d.x > 0 ? 1.0f : -1.0f, 0.0f};
    else
        dir = {0.0f, d.y > 0 ? 1.0f : -1.0f};
    MoveSlider(dir);
}

void TouchControl55::keyMove(const glm::vec2& dir) {
    if (!getCanControl()) return;
    // A key has no position, so the guards a touch meets through the interface under the
    // finger are asked directly: a popup over the game, a screen animation under way.
    if (const GameManager* gm = App::GameManager) {
        if (gm->isPlayAnction()) return;
        if (gm->UIGame && gm->UIGame->PopupOpen()) return;
    }
    MoveSlider(dir);
}

void TouchControl55::MoveSlider(const glm::vec2& dir) {
    GameManager* gm = App::GameManager;
    if (!gm || gm->isWin || !gm->HuaKuai) return;
    gm->HuaKuai->HuaKuaiMove(dir, true);
}
