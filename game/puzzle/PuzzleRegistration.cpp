/*
 * Enters the puzzle's components in the engine's registry, each under a string equal to its class
 * name. RegisterPuzzleCore then adds the core components together with the dump provider and
 * action handlers, so one call of RegisterPuzzle sets up both groups.
 */
#include "puzzle/PuzzleRegistration.h"
#include "engine/ComponentRegistry.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "puzzle/PuzzleAutomation.h"
#include "puzzle/TouchControl55.h"
#include "puzzle/TouchTool55.h"
#include "puzzle/UIBG55.h"

namespace game {

void RegisterPuzzle() {
    engine::ComponentRegistry::Register<MapManage55>("MapManage55");
    engine::ComponentRegistry::Register<CameraControl55>("CameraControl55");
    engine::ComponentRegistry::Register<TouchTool55>("TouchTool55");
    engine::ComponentRegistry::Register<TouchControl55>("TouchControl55");
    engine::ComponentRegistry::Register<UIBG55>("UIBG55");
    engine::ComponentRegistry::Register<NiaoGift55>("NiaoGift55");
    RegisterPuzzleCore();
}

}  // namespace game
