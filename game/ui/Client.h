#pragma once
// Client: the scene behaviour that starts the SDK layer (crash reporter, bridge, test
// configuration, remote switches, opening ad) when its object wakes. It wakes before the
// scene root, whose localization asks the SDK for the system language.

#include "engine/Behaviour.h"

class Client : public engine::Behaviour {
public:
    void Awake() override;
};
