/*
 * Keeps the paint and obstacle state of one floor tile and mirrors it in the material of the
 * tile's first child. Once init has cleared the state, addCubChild closes the tile until the next
 * init, while changeColor switches it between unpainted and painted. Without a child or renderer
 * the state is still kept and just the colouring is skipped.
 */
#include "puzzle/PlanOne55.h"

#include "core/App.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "puzzle/GameManager.h"

namespace {

// The level's wall colour (painted tiles and tiles under obstacles).
engine::Color WallColor() {
    const GameManager* gm = App::GameManager;
    if (!gm) return engine::colors::White;
    const int index = gm->huaKuaiColor;
    if (index < 0 || index >= static_cast<int>(gm->arrQiangColor.size())) return engine::colors::White;
    return engine::ParseHtmlColor(gm->arrQiangColor[static_cast<std::size_t>(index)]).value_or(engine::colors::White);
}

}  // namespace

void PlanOne55::init(dirEunm face) {
    engine::Transform& t = GetTransform();
    renderNode = t.ChildCount() > 0 ? t.GetChild(0) : nullptr;
    // The id has to go before changeColor(false) below, which returns early while addId is set and
    // would keep the old paint state and colour.
    addId.reset();
    canMove = true;
    dir = face;
    if (const GameManager* gm = App::GameManager) t.SetLocalEulerAngles(gm->getPlanDir(face));
    changeColor(false);
}

void PlanOne55::addCubChild(int id) {
    canMove = false;
    addId = id;
    SetColor(true);
}

bool PlanOne55::changeColor(bool isPaint) {
    // Tests whether an id is present, not its value, so an obstacle with id 0 counts too.
    if (addId || (hasBePaint && isPaint)) return false;
    // Reported first: the report may finish the face or the level.
    if (isPaint && App::GameManager) App::GameManager->onPaintOne();
    hasBePaint = isPaint;
    SetColor(isPaint);
    return isPaint;
}

void PlanOne55::ChangeHasPaiontColor() {
    hasBePaint = true;
    SetColor(true);
}

void PlanOne55::SetColor(bool wall) {
    if (!renderNode) return;
    auto* renderer = renderNode->GetGameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->OwnMaterial()->SetColor(wall ? WallColor() : engine::colors::White);
}
