/*
 * Places root canvases on the screen or in front of their camera, gathers the graphics below a
 * canvas and puts the root canvases in drawing order. Awake, OnEnable and Update all run the same
 * placement, which lets a CanvasScaler set scaleFactor first and then derives the rectangle's
 * size, position and world scale from it. What counts as root depends on enabled canvases alone,
 * so switching one off can make a canvas nested in it a root.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasScaler.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

namespace {

// An enabled canvas on an object: the object's subtree draws with it.
Canvas* EnabledCanvasOn(const GameObject& object) {
    for (Canvas* c : object.GetComponents<Canvas>())
        if (c->Enabled()) return c;
    return nullptr;
}

// Walks depth first, a parent's graphics before its children's, so the list runs in hierarchy
// order. The canvas that started the walk is exempt from the nested-canvas test, since
// CollectGraphics has already checked it.
void CollectFrom(const GameObject& object, const Canvas* self, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    // A nested canvas that is switched off hides what it holds.
    if (&object != &self->GetGameObject() && object.GetComponent<Canvas>() && !EnabledCanvasOn(object)) return;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled()) out.push_back(g);
    for (const Transform* child : object.GetTransform().Children()) CollectFrom(child->GetGameObject(), self, out);
}

// Sets the world scale of t (its parents' scale divided out).
void SetWorldScale(Transform& t, glm::vec3 scale) {
    glm::vec3 parentScale(1.0f);
    if (t.Parent()) parentScale = t.Parent()->LossyScale();
    // An axis on which the parent's scale is zero stays undivided, as no local scale could reach
    // the wanted size there.
    for (int i = 0; i < 3; ++i)
        if (parentScale[i] != 0.0f) scale[i] /= parentScale[i];
    t.SetLocalScale(scale);
}

}  // namespace

// The walk goes on to the top and overwrites its result at each enabled canvas, so the outermost
// wins. With none above, the answer is this canvas, enabled or not.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = EnabledCanvasOn(t->GetGameObject())) root = c;
    return root;
}

// Unlike RootCanvas, this also tests the object itself and returns null when no enabled canvas
// holds it.
Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* c = EnabledCanvasOn(t->GetGameObject())) root = c;
    return root;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (EnabledCanvasOn(t->GetGameObject())) return false;
    return true;
}

// The root's mode and camera decide, also for a nested canvas. Null stands for an overlay, an
// unset camera or one that is switched off; a camera-mode canvas is then placed and sorted like an
// overlay.
Camera* Canvas::DrawingCamera() {
    Canvas* root = RootCanvas();
    if (root->renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = root->worldCamera.Get();
    if (camera && !camera->IsActiveAndEnabled()) return nullptr;
    return camera;
}

void Canvas::UpdateRootPlacement() {
    if (!IsRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) return;
    for (CanvasScaler* scaler : GetGameObject().GetComponents<CanvasScaler>())
        if (scaler->Enabled()) {
            // Must run before scaleFactor is read below. Only the first enabled scaler counts.
            scaler->Apply(*this);
            break;
        }
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const Camera* camera = DrawingCamera();
    const glm::vec2 pixels = camera
                                 ? glm::vec2(camera->PixelWidth(), camera->PixelHeight())
                                 : glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // The size is in canvas units: 1920x1080 pixels at scale 2 give 960x540, which the world scale
    // brings back to the full screen.
    rect->SetRootSize(pixels / scale);
    const glm::vec2 pivot = rect->Pivot();
    if (!camera) {
        // Overlay: one world unit is one screen pixel, the rectangle covers the screen.
        rect->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The position is the pivot's, so a centred pivot on 1920x1080 goes to (960, 540) and the
        // rectangle's minimum corner lands on the origin.
        rect->SetPosition(glm::vec3(pivot * pixels, 0.0f));
        SetWorldScale(*rect, glm::vec3(scale, scale, 1.0f));
        return;
    }
    // A plane at planeDistance in front of the camera, facing it, exactly as large as the
    // camera's view there.
    const Transform& eye = camera->GetTransform();
    if (eye.IsChildOf(&GetTransform())) {
        // Placing the canvas would carry its own camera along: both would run off by
        // planeDistance every frame.
        if (!m_warnedCameraInside)
            Log::Error("Canvas ", GetGameObject().Name(), ": its camera ", camera->GetGameObject().Name(),
                       " is inside it; the canvas is not placed");
        m_warnedCameraInside = true;
        return;
    }
    // An orthographic view has the same height at every distance (size 5 gives 10 units); a
    // perspective one grows with it: 60 degrees at distance 10 give 2 * 10 * tan(30), about 11.55.
    const float viewHeight = camera->orthographic
                                 ? 2.0f * camera->orthographicSize
                                 : 2.0f * planeDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float unitsPerPixel = pixels.y > 0.0f ? viewHeight / pixels.y : 1.0f;
    // Shifts an off-centre pivot so that the rectangle's middle stays on the camera's axis: pivot
    // (0, 0) moves by half the view to the left and down.
    const glm::vec2 offset = (pivot - glm::vec2(0.5f)) * pixels * unitsPerPixel;
    rect->SetRotation(eye.Rotation());
    rect->SetPosition(eye.Position() + eye.Forward() * planeDistance + eye.Right() * offset.x + eye.Up() * offset.y);
    const float worldScale = scale * unitsPerPixel;
    SetWorldScale(*rect, glm::vec3(worldScale, worldScale, worldScale));
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) {
    if (!IsActiveAndEnabled()) return;
    CollectFrom(GetGameObject(), this, out);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> withCamera, overlays;
    for (Transform* root : World::Current().Roots()) {
        for (Canvas* canvas : root->GetGameObject().GetComponentsInChildren<Canvas>()) {
            if (!canvas->Enabled() || !canvas->IsRootCanvas()) continue;
            // A world-space canvas without a usable camera enters neither list and is left out of
            // the result.
            if (canvas->DrawingCamera()) {
                withCamera.push_back(canvas);
            } else if (canvas->renderMode != CanvasRenderMode::WorldSpace) {
                overlays.push_back(canvas);
            }
        }
    }
    // Being stable, the sort keeps canvases with equal depth and sortingOrder in the order they
    // were found. The camera cannot be null here, as only canvases that have one were put in this
    // list.
    std::stable_sort(withCamera.begin(), withCamera.end(), [](Canvas* a, Canvas* b) {
        const float da = a->DrawingCamera()->depth, db = b->DrawingCamera()->depth;
        if (da != db) return da < db;
        return a->sortingOrder < b->sortingOrder;
    });
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Overlays follow every camera canvas, whatever their sortingOrder.
    withCamera.insert(withCamera.end(), overlays.begin(), overlays.end());
    return withCamera;
}

void Canvas::Awake() { UpdateRootPlacement(); }
void Canvas::OnEnable() { UpdateRootPlacement(); }
// Repeated each update so that the canvas follows a moving camera, a resized screen or a changed
// scale.
void Canvas::Update() { UpdateRootPlacement(); }

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("worldCamera", worldCamera);
    v("planeDistance", planeDistance);
    v("sortingOrder", sortingOrder);
    v("scaleFactor", scaleFactor);
}

}  // namespace engine
