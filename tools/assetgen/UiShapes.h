// UiShapes: the raised shapes, buttons and popup panels the interface sprites share, in one
// look: flat colours with a top-lit gradient, a darker lip below and a soft shadow.
#pragma once

#include "Raster.h"

namespace assetgen {

// The soft shadow under the screens' raised shapes.
const Color kUiShadow = {0.1f, 0.12f, 0.2f, 0.28f};

// A raised pill or rounded panel: `shadow` below, a darker lip, the face with a top-lit
// gradient and a faint gloss band across its upper part.
void RaisedShape(Image& img, float x0, float y0, float x1, float y1, float radius, Color base, float lip,
                 Color shadow = kUiShadow);

// A button sprite filling its image, with room for the shadow and the lip.
Image Button(int width, int height, Color base, Color shadow = kUiShadow);

// The colours of a popup panel: the lip under the body, the body's gradient from top to
// bottom, the header band's gradient and the inner frame.
struct PanelColors {
    Color lip, bodyTop, bodyBottom, headerTop, headerBottom, frame;
};

// A popup panel with a header band and a soft shadow.
Image Panel(int width, int height, const PanelColors& colors);
// The white panel with a header band of `header` colour.
Image Panel(int width, int height, Color header);

}  // namespace assetgen
