#pragma once
// ToolOne55: one obstacle on the box. It carries its catalogue texture and shows itself in
// full on the face being shown (and everywhere once the level is won); on the other faces
// its first child is stretched to an x scale of 10, a flat band along the box.

#include "engine/Behaviour.h"
#include "puzzle/MapData.h"

class ToolOne55 : public engine::Behaviour {
public:
    dirEunm dir = dirEunm::font;  // face of the obstacle's anchor tile
    bool hasInit = false;         // the texture has been applied to this instance

    // Binds the obstacle to face `dir`; the first time, gives its first child the texture
    // "Prefab/MapPrefab/texture/" + the catalogue name of `id`.
    void init(dirEunm dir, int id);
    // The shown or hidden look, at once (time 0) or over `time` seconds.
    void rotateScale(float time);
};
