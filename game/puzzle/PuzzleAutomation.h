#pragma once
// Automation of the puzzle for scripted runs: the "level" dump member and the actions
// "solve_face" and "solve_level". A solve works out the least swipes that finish the face
// being shown from the live state (slider cell, tiles already painted) and plays them as real
// swipes through the engine's input, one whenever the previous slide has ended and input is
// allowed; "solve_level" goes on face after face until the level is won. The waiting is done
// by a small behaviour on a hidden object that the first solve creates.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "levels/FaceBoard.h"
#include "levels/Swipe.h"
#include "puzzle/MapData.h"

class GameManager;

// Registers the puzzle-core components (HouseOne55, PlanOne55, ToolOne55, HuaKuai55,
// PuzzleSolver55) and the automation handlers above.
void RegisterPuzzleCore();

namespace puzzle {

// The face `face` of the live box as a solver board, in the face's own coordinates (x to
// the right, y upwards as the player sees it): its size, the tiles under obstacles, the
// slider's start. Empty when there is no box or level.
std::optional<levels::FaceBoard> LiveFaceBoard(const GameManager& gm, dirEunm face);
// The face-local cells of the tiles of `face` already painted.
std::vector<levels::Cell> LivePaintedCells(const GameManager& gm, dirEunm face);
// Grid origin (lower left cell) of a face.
levels::Cell FaceOrigin(const GameManager& gm, dirEunm face);
// The screen direction (pixels, y up) of a swipe that moves the slider `swipe` in face
// terms; the grid of every face is laid out as the player sees it, so it is the same vector.
glm::vec2 ScreenDirectionOf(levels::Swipe swipe);

}  // namespace puzzle

class PuzzleSolver55;

namespace puzzle {

// The driver of the solves, created on first use on a hidden object of the current world.
PuzzleSolver55* Solver();

}  // namespace puzzle

// The per-frame driver of a solve: it waits until a swipe can be made, sends it as touches
// (down at the screen centre, four moves of 15 pixels over four frames, up on the next) and
// plans the next face when asked to finish the level.
class PuzzleSolver55 : public engine::Behaviour {
public:
    // Plans the face being shown (and, with wholeLevel, every later face as it comes).
    // False, with a log line, when the face cannot be solved from here.
    bool Begin(bool wholeLevel);
    bool Busy() const { return m_active; }
    // Sends one swipe as the script's swipe does (a drag from the screen centre, played one
    // event a frame). Ignored while another swipe is being sent.
    void SendSwipe(levels::Swipe swipe);
    bool Sending() const;

    void Update() override;

private:
    bool PlanFace();
    bool CanSwipe() const;

    bool m_active = false;
    bool m_wholeLevel = false;
    int m_face = -1;                    // face the plan is for
    std::vector<levels::Swipe> m_plan;  // swipes still to send
    int m_settle = 0;                   // frames to wait after a swipe before looking at the slider again
};
