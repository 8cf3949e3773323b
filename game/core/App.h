#pragma once
// App: the static hub through which every part of the game reaches the player record and the
// managers. It is declared here, in the lowest layer, so that every layer can read it; it
// names the managers of higher layers only by declaration. Init and Shutdown belong to the
// composition root (game/App.cpp), which knows every layer.
// BaseScene builds it once when the scene wakes (Init), in a fixed order: the
// record's loader and the record, the level controller, the audio manager, the object pools.
// The members are set once and never replaced while the scene lives; Shutdown drops them
// (the end of a run, or a test that builds a fresh hub).

#include <memory>

class BaseScene;
class LocalManage;
class GameData;
class GameManager;
class AudioManage;
class PoolManage;

class App {
public:
    static ::BaseScene* BaseScene;  // the scene component; not owned
    static ::LocalManage* LocalManage;
    static ::GameData* gameData;  // the record LocalManage holds
    static ::GameManager* GameManager;
    static ::AudioManage* AudioManage;
    static ::PoolManage* PoolManage;

    // Builds the hub with `scene` as its scene component (see the order above).
    static void Init(::BaseScene* scene);
    // Destroys what Init built and clears every member.
    static void Shutdown();
};
