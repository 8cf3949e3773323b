#pragma once
// ShiPei55: fits the two game cameras to tall screens. On its first frame both orthographic
// sizes grow with the screen's height-to-width ratio beyond the design's 1386 / 852, and on
// screens taller than 1.9 the listed objects move away from the centre in proportion.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class ShiPei55 : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Camera> Camera2;
    std::vector<engine::Ref<engine::GameObject>> arrSiPeinode;  // local y scaled on very tall screens
    float offsetSize = 0;                                       // orthographic size added
    float offsetRate = 0;                                       // how strongly offsetSize moves the nodes

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};
