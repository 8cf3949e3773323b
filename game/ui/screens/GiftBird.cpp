/*
 * Passes the screens' pause, resume and tutorial calls to the bird, which is looked up afresh on
 * each call.
 */
#include "ui/screens/GiftBird.h"

#include "core/App.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"

namespace {

NiaoGift55* Bird() {
    GameManager* gm = App::GameManager;
    // Any missing link in the chain from manager to map to bird gives null, which the callers take
    // as no bird.
    MapManage55* map = gm ? gm->MapManage : nullptr;
    return map ? map->niaoCom.Get() : nullptr;
}

}  // namespace

namespace screens {

void PauseGiftBird() {
    if (NiaoGift55* bird = Bird()) bird->PauseMove();
}

void RestoreGiftBird() {
    if (NiaoGift55* bird = Bird()) bird->RestoreMove();
}

bool StartGiftTutorialFlight() {
    GameManager* gm = App::GameManager;
    NiaoGift55* bird = Bird();
    if (!gm || !bird) return false;
    bird->RefreshSet2(gm->size.x, gm->size.y, gm->size.z);
    return true;
}

}  // namespace screens
