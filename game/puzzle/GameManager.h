#pragma once
// GameManager: the level controller, one plain object created by the hub (App::GameManager).
// It loads the current level and builds its box, starts play, counts the tiles painted on
// the face being shown, turns the box to the next face when a face is done (faces without a
// slider are turned past), declares the victory and resumes a level left half-done. It also
// runs the per-frame main-loop step, holds the input lock `interval` and the count of running
// screen animations, and owns the level's colour tables.
//
// Scene components register themselves in the pointers below when they wake (the slider
// when it is placed) and clear them when they go.

#include <array>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "puzzle/LevelRewards.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/MapData.h"

class GameData;
class MapManage55;
class HuaKuai55;
class CameraControl55;
class UIBG55;

class GameManager {
public:
    // The level files are "Map/Level_0" to "Map/Level_361", used in a cycle.
    static constexpr int kLevelCount = 362;

    // Sets the colour tables, takes the record from App::gameData, runs the new-day check and
    // reset, and loads the tool catalogue and the economy configuration.
    GameManager();

    GameData* gameData = nullptr;  // App::gameData

    MapManage55* MapManage = nullptr;          // box rotation
    HuaKuai55* HuaKuai = nullptr;              // the slider in play, or none
    CameraControl55* CameraControl = nullptr;  // camera
    LevelScreen* UIGame = nullptr;             // the game screen
    UIBG55* UIBG = nullptr;                    // background
    // The economy's lottery and chest screens; set by the composition root.
    LevelRewards* rewards = nullptr;

    // HTML colours, indexed by themeColor (theme) and huaKuaiColor (wall, trail).
    std::array<std::string, 4> arrThemeColor{"#ffd243", "#6ce54d", "#61eafb", "#c07bfa"};
    std::array<std::string, 4> arrQiangColor{"#03d286", "#9965fd", "#12bbff", "#E350E1"};
    std::array<std::string, 4> arrTuoWeiColor{"#26CC64", "#903EE7", "#23A5FF", "#E04DDB"};

    int huaKuaiId = 1;  // catalogue id of the slider start
    ConfigData configJson;
    MapData mapData;
    glm::vec3 size{0.0f};                // level size (X, Y, Z)
    std::map<int, MianData> mapMian;     // painting targets by face value
    int themeColor = 2;                  // theme index of the level
    int huaKuaiColor = 0;                // colour index of the level
    bool isWin = false;                  // the level is won
    dirEunm showingDir = dirEunm::font;  // face being shown (4 after the last face is done)
    int hasPaint = 0;                    // tiles painted on this face since it came to the front

    // ---- input lock and screen animations
    // The lock timer; input is refused while it is above 0.
    float interval() const { return _interval; }
    // Sets the lock to the larger of `atLeast` and its present value.
    void SetInterval(float atLeast);
    // Whether any screen animation runs.
    bool isPlayAnction() const { return _isPlayAnctionCount > 0; }
    // true: one more animation runs; false: one fewer (never below 0).
    void SetPlayAnction(bool playing);
    // Faces reached in this level + level * 3 (the level figure of the analytics events).
    int getLevel() const;

    // ---- main loop and level flow
    // Every frame: counts the lock down (it stops just below 0) and adds dt to the timer of
    // every redeem order.
    void Update(float dt);
    // Chooses the level's colours, the face to resume on, loads the level file and builds
    // the box; the slider is not placed yet.
    void LoadGame();
    // Shows the faces already done as painted, places the slider, enters the game view.
    void startGame();
    // A tile was newly painted on the face being shown.
    void onPaintOne();
    // The same with the reward economy on (the diamond screen between faces).
    void OnWZPaintOne();
    // The level is won.
    void onVictory();
    // Skips the face being shown: removes the slider and paints every tile of the face.
    void toNextMian();
    // Shows every tile of the faces already finished in a resumed level as painted.
    void ChangeHasPaiontColor();

    // ---- new-day rule
    // Whether the local date has moved on since the record's stamp isNextStr; if so the
    // stamp becomes now.
    bool GetIsNextDay();
    // Resets the daily ad counters: of yellow redeem orders and of every skin.
    void ResetNextDayData();

    // ---- level loading
    // Loads "Map/Level_{level}" into mapData, size and mapMian. False, with an error line
    // naming the file and the rule, when the file is missing, cannot be parsed, breaks the
    // level library's content rules or has a face that cannot be painted completely (nothing
    // changes then).
    bool SetMapJson(int level);
    // Fills every item's arrExtraP from its catalogue footprint; returns mapData.
    MapData& ChuLiExtraP(MapData& data) const;
    // Rebuilds mapMian from the items of data.
    void InitMapMian(const MapData& data);
    // img of catalogue row id ("" for an unknown id).
    std::string getNameById(int id) const;
    // Yaw turning a tile or the slider to face outward on face dir: (0, angle, 0) with
    // font 0, right -90, back 180, left 90; (0, 0, 0) for any other value.
    glm::vec3 getPlanDir(int dir) const;
    glm::vec3 getPlanDir(dirEunm dir) const { return getPlanDir(static_cast<int>(dir)); }

    // The painting target of face `dir`; a face without an entry counts as a face without
    // slider whose target is met by one report.
    MianData mianOf(dirEunm dir) const;

private:
    // The quarter turn to showingDir (already advanced): input locked for 1 s, the turn
    // sound, then AfterTurn.
    void TurnToShowingFace();
    // After the turn to a new face: place its slider, or turn past a face without one.
    void AfterTurn();
    // Loads the level file for the record's level, moving on past files that do not load.
    void LoadLevelFile(int level);

    float _interval = 0.0f;
    int _isPlayAnctionCount = 0;
};
