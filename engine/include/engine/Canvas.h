#pragma once
// Canvas: the root of an interface tree. It sizes its RectTransform to the screen (divided
// by its scale factor) and says how the tree is drawn: straight onto the screen on top of
// everything (overlay), by a camera at a distance in front of it, or as an object of the
// world. Nested canvases draw as part of their parent canvas (a disabled nested canvas hides
// its subtree). A CanvasScaler on the same object sets the scale factor first.
//
// In a scene (renderMode 0 overlay, 1 camera, 2 world space):
//   {"name": "UIRoot", "layer": 5, "rect": {},
//    "components": [{"type": "Canvas", "renderMode": 1, "worldCamera": "/UICamera", "planeDistance": 100},
//                   {"type": "CanvasScaler", "matchWidthOrHeight": 0.5}]}

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace engine {

class Graphic;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // ScreenSpaceCamera: the camera that draws it
    float planeDistance = 100.0f;
    int sortingOrder = 0;      // among canvases of the same camera (or overlays): higher on top
    float scaleFactor = 1.0f;  // screen pixels per canvas unit; the canvas scaler sets it

    // The top-level canvas this one draws with (itself when it is top level).
    Canvas* RootCanvas();
    // The root canvas that draws `object` (nullptr when it is not under an enabled canvas).
    static Canvas* RootCanvasOf(const GameObject& object);
    bool IsRootCanvas() const;
    // The camera that draws this canvas, nullptr for an overlay. A camera canvas without a
    // camera draws as an overlay; a world-space canvas is drawn (and hit) through its
    // worldCamera and is left out of the lists below without one.
    Camera* DrawingCamera();
    // Places and sizes the root rectangle for the current screen; the renderer and the event
    // system call it before they use the canvas each frame. A camera canvas whose camera is
    // inside its own tree is left where it is, with one error line.
    void UpdateRootPlacement();
    // The graphics to draw, in drawing order (active and enabled ones only).
    void CollectGraphics(std::vector<Graphic*>& out);
    // Every active root canvas, in drawing order: camera canvases by camera depth then
    // sorting order, overlays last by sorting order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    bool m_warnedCameraInside = false;
};

}  // namespace engine
