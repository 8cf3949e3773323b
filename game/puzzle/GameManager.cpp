/*
 * Runs a level from loading to victory. LoadGame picks colours, resume face and level file and has
 * the box built; startGame then shows finished faces as painted, places the slider and enters the
 * game view, so it has to come second. Each newly painted tile is reported to onPaintOne, which
 * counts it against the face's entry in mapMian; a finished face leads through TurnToShowingFace
 * and AfterTurn to the next one, or to onVictory after the last. The record's smallLevel carries
 * the progress: its last entry is the face in play, the entries before it are finished. The
 * pointers to scene components may be null and are tested before use.
 */
#include "puzzle/GameManager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/App.h"
#include "core/AudioManage.h"
#include "core/BaseScene.h"
#include "core/GameData.h"
#include "core/LocalManage.h"
#include "core/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "levels/Footprint.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/HuaKuai55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/MyJson.h"
#include "puzzle/PlanOne55.h"
#include "puzzle/UIBG55.h"
#include "sdk/SDKManager.h"

namespace {

void PlayEffect(const char* name) {
    if (App::AudioManage) App::AudioManage->PlayEffect(name);
}

// Runs fn after `seconds` through the scene's delayed routines. Without a scene (a bare hub)
// the step is dropped with a warning.
void Later(std::function<void()> fn, float seconds) {
    if (App::BaseScene) {
        App::BaseScene->SetDelay(std::move(fn), seconds);
    } else {
        engine::Log::Warning("GameManager: no scene for a delayed step");
    }
}

// Faces count up from font (0) to left (3), so the step after left gives 4, which is no face.
// OnWZPaintOne lets showingDir reach that value, and toNextMian tests for it.
dirEunm NextFace(dirEunm dir) { return static_cast<dirEunm>(static_cast<int>(dir) + 1); }

// Progress is written as it is made, so that a crash or a kill loses at most the face in play.
void SaveRecord() {
    if (App::LocalManage) App::LocalManage->SaveData();
}

// The + 4 stands for smallLevel at its fullest, one entry for each of the four faces.
static_assert(static_cast<long long>(GameData::kMaxLevel) * 3 + 4 <= std::numeric_limits<int>::max(),
              "getLevel must stay an int for every level a record may hold");

}  // namespace

// App::gameData is read once, here, so the record has to be in place before this object is built.
// The day check runs first and moves the stamp itself, so the reset follows it directly.
// configJson is a copy and stays at its defaults when no catalogue was loaded.
GameManager::GameManager() : gameData(App::gameData) {
    if (gameData && GetIsNextDay()) ResetNextDayData();
    MyJson::Init();
    MyUIJson::Init();
    if (MyJson::config) configJson = *MyJson::config;
}

// Taking the larger value keeps a short lock from cutting a longer one: with 0.8 s left, a request
// for 0.5 leaves 0.8, while a request for 1 raises it to 1.
void GameManager::SetInterval(float atLeast) { _interval = std::max(_interval, atLeast); }

void GameManager::SetPlayAnction(bool playing) {
    if (playing) {
        ++_isPlayAnctionCount;
    } else {
        // Without the floor at 0, one surplus false would make the count negative, and the next
        // real animation would go unnoticed by isPlayAnction.
        _isPlayAnctionCount = std::max(0, _isPlayAnctionCount - 1);
    }
}

// Example: level 7 with two faces reached gives 2 + 7 * 3 = 23.
int GameManager::getLevel() const {
    if (!gameData) return 0;
    // In 64 bits: the record's range keeps the result an int, a level set by hand may not.
    const long long figure = static_cast<long long>(gameData->smallLevel.size()) + gameData->level * 3LL;
    return static_cast<int>(std::clamp<long long>(figure, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void GameManager::Update(float dt) {
    if (_interval >= 0) _interval -= dt;
    if (!gameData) return;
    for (auto& [gameId, orders] : gameData->dicGameOrderData)
        for (OrderData& order : orders) order.hasTime += dt;
}

void GameManager::LoadGame() {
    isWin = false;
    hasPaint = 0;  // counts the face being shown only, also when a level is left half-done
    const int level = gameData ? gameData->level : 0;
    // The theme changes every ten levels: 0 to 9 use index 2, 10 to 19 use index 0, 20 to 29 use 2
    // again. huaKuaiColor changes with every level, so level 13 has theme 0 and colour 13 % 4 = 1.
    themeColor = (level / 10) % 2 == 0 ? 2 : 0;
    huaKuaiColor = level % 4;

    showingDir = dirEunm::font;
    if (gameData) {
        // An empty list means a level not yet begun. Entering font at once keeps the rule that the
        // last entry is the face in play; a saved [0, 1] resumes on right instead.
        if (gameData->smallLevel.empty()) {
            gameData->smallLevel.push_back(static_cast<int>(dirEunm::font));
        } else {
            showingDir = static_cast<dirEunm>(gameData->smallLevel.back());
        }
    }

    LoadLevelFile(level % kLevelCount);

    // The order matters: creatorMap finds the tile under each obstacle by its grid cell, so
    // creatorMapBg must have built the tiles. Both use size and mapData as LoadLevelFile left
    // them.
    if (MapManage) {
        MapManage->size = size;
        if (MapManage->house) {
            MapManage->house->creatorMapBg(size);
            MapManage->house->creatorMap(mapData);
        }
        MapManage->restRotation();
        MapManage->changPlanShow();
    }
    if (UIBG) UIBG->onChangBG();
}

void GameManager::LoadLevelFile(int level) {
    // A file that does not load is passed over for the next one (wrapping round); each file
    // is tried at most once.
    for (int i = 0; i < kLevelCount; ++i)
        if (SetMapJson((level + i) % kLevelCount)) return;
    // A failed try changes no member, so mapData, size and mapMian still hold their earlier values
    // here, and LoadGame goes on with those.
    engine::Log::Error("关卡错误: no level file loads");
}

void GameManager::startGame() {
    ChangeHasPaiontColor();
    HouseOne55* house = MapManage ? MapManage->house : nullptr;
    if (house) {
        house->creatorHuaKuai();
        house->refreshMian(0);
    }
    if (CameraControl) CameraControl->reSetCameta();
    if (UIGame) UIGame->OnStartGame();
}

void GameManager::ChangeHasPaiontColor() {
    HouseOne55* house = MapManage ? MapManage->house : nullptr;
    if (!house || !gameData || gameData->smallLevel.empty()) return;
    const std::vector<int>& faces = gameData->smallLevel;
    // Stops before the last entry, because that face is still to be played: with [0, 1, 2] the
    // tiles of faces 0 and 1 are shown as painted and face 2 starts fresh.
    for (std::size_t i = 0; i + 1 < faces.size(); ++i) {
        const auto face = static_cast<dirEunm>(faces[i]);
        for (auto& [x, column] : house->dicPlan)
            for (auto& [y, plan] : column)
                if (plan && plan->dir == face) plan->ChangeHasPaiontColor();
    }
}

MianData GameManager::mianOf(dirEunm dir) const {
    const auto it = mapMian.find(static_cast<int>(dir));
    return it == mapMian.end() ? MianData{} : it->second;
}

void GameManager::onPaintOne() {
    if (WZManage::wzIsOpen()) {
        OnWZPaintOne();
        return;
    }
    ++hasPaint;
    const MianData mian = mianOf(showingDir);
    if (hasPaint < mian.needPaintCount && mian.huaKuaiP) return;

    // The face is done.
    sdk::SDKManager::OnAdClick(sdk::FullAdsType::noDouble);
    // left is the last face, so finishing it wins the level and showingDir stays on left.
    if (showingDir == dirEunm::left) {
        onVictory();
        PlayEffect(MusicEnum::win);
        return;
    }
    // A count of 1 is what AfterTurn's single report for a face without slider produces, so the
    // screen is told only of faces where more than one tile was painted.
    if (hasPaint > 1 && UIGame) UIGame->OnOneMianOver();
    showingDir = NextFace(showingDir);
    TurnToShowingFace();
}

void GameManager::TurnToShowingFace() {
    SetInterval(1);
    // Must be cleared before AfterTurn runs, since that may report a face without slider at once
    // and the count for the new face has to start from 0.
    hasPaint = 0;
    PlayEffect(MusicEnum::zhuanChang);
    if (MapManage) {
        MapManage->runRotate([this] { AfterTurn(); });
    } else {
        AfterTurn();
    }
}

void GameManager::OnWZPaintOne() {
    ++hasPaint;
    const MianData mian = mianOf(showingDir);
    if (hasPaint < mian.needPaintCount && mian.huaKuaiP) return;

    // Read before showingDir moves on. Advancing the face now, ahead of the delayed screen, also
    // makes a slider that is still sliding remove itself at its next step, because its face no
    // longer matches.
    const bool won = showingDir == dirEunm::left;
    showingDir = NextFace(showingDir);
    std::function<void()> next = [this, won] {
        if (won) {
            onVictory();
            PlayEffect(MusicEnum::win);
            return;
        }
        TurnToShowingFace();
    };
    // A face passed without play needs neither the message nor the diamond screen, so the turn or
    // the victory follows directly.
    if (hasPaint < 2) {
        next();
        return;
    }
    if (UIGame) UIGame->OnOneMianOver();
    Later(
        [this, next] {
            if (rewards) rewards->OpenDiamondMore(next);
            else next();
        },
        0.8f);
    // The victory that raises the level is still waiting in the delayed step, so the figure sent
    // belongs to the level just played.
    WZManage::SendEvent("game_success", static_cast<float>(getLevel()));
}

void GameManager::AfterTurn() {
    HouseOne55* house = MapManage ? MapManage->house : nullptr;
    if (house) house->creatorHuaKuai();
    if (!mianOf(showingDir).huaKuaiP) {
        // A face without slider counts as finished by this one report.
        onPaintOne();
        return;
    }
    // Only faces with a slider are entered after a turn. If right has none, the list goes from [0]
    // to [0, 2], and a later resume starts on back.
    if (gameData) gameData->smallLevel.push_back(static_cast<int>(showingDir));
    SaveRecord();  // the face before this one is finished
    if (UIGame) UIGame->RefreshLevel();
}

void GameManager::onVictory() {
    SetInterval(0.5f);
    // Set early, because a slider that is still stepping checks this flag in HuaKuaiMove and
    // removes itself.
    isWin = true;
    if (gameData) {
        // The cap keeps the level within the range the static_assert on kMaxLevel relies on.
        // Clearing smallLevel makes the next LoadGame start on font, and both changes are made
        // before the save.
        if (gameData->level < GameData::kMaxLevel) gameData->level += 1;
        gameData->smallLevel.clear();
    }
    SaveRecord();
    hasPaint = 0;
    if (MapManage) MapManage->victoryRun(0.3f, 0, [](int) {});
    const bool economy = WZManage::wzIsOpen();
    if (economy) {
        // Raises the lock from 0.5 s to 1 s, as long as the delay before the bonus screen opens.
        SetInterval(1);
        Later(
            [this] {
                if (rewards) rewards->OpenBonus();
            },
            1.0f);
    }
    if (CameraControl) CameraControl->runVictoryCamera();
    if (UIGame) UIGame->OnVictory();
    if (MapManage && MapManage->house) MapManage->house->refreshMian(0);
    engine::Log::Error("胜利");
    if (!economy && App::AudioManage) App::AudioManage->TapMIDIUM();
}

void GameManager::toNextMian() {
    // showingDir is past left while the economy's last screen is pending; there is no face left to
    // skip then.
    if (isWin || static_cast<int>(showingDir) > static_cast<int>(dirEunm::left)) return;
    const dirEunm face = showingDir;
    if (HuaKuai) HuaKuai->OnDie();
    HouseOne55* house = MapManage ? MapManage->house : nullptr;
    if (!house) return;
    // Collected first: a painting may finish the face and start the turn.
    std::vector<engine::Ref<PlanOne55>> tiles;
    for (auto& [x, column] : house->dicPlan)
        for (auto& [y, plan] : column)
            if (plan && plan->dir == face) tiles.emplace_back(plan);
    for (const auto& tile : tiles)
        if (tile) tile->changeColor(true);
}

// A true result also moves the stamp to now, so a second call on the same day returns false and
// the caller must act on the first. From 31 March to 1 April the day number falls but the month
// rises; from 31 December to 1 January the year test decides.
bool GameManager::GetIsNextDay() {
    if (!gameData) return false;
    const engine::DateTime last = engine::DateTime::FromOADate(gameData->isNextStr);
    const engine::DateTime now = engine::Clock::Now();
    const bool newDay =
        (now.month == last.month && now.day > last.day) || now.month > last.month || now.year > last.year;
    if (newDay) gameData->isNextStr = now.ToOADate();
    return newDay;
}

void GameManager::ResetNextDayData() {
    if (!gameData) return;
    for (auto& [gameId, orders] : gameData->dicGameOrderData)
        for (OrderData& order : orders)
            if (order.state == OrderEnum::yellow) order.hasAdCount = 0;
    for (auto& [title, skin] : gameData->dicSkinCount) skin.hasAdCount = 0;
}

bool GameManager::SetMapJson(int level) {
    const std::string path = "Map/Level_" + std::to_string(level);
    const std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) {
        engine::Log::Error("关卡错误 ", path, ": missing");
        return false;
    }
    const levels::Loaded<levels::Level> file = levels::ParseLevel(asset->text);
    if (!file.value) {
        engine::Log::Error("关卡错误 ", path, ": ", file.error);
        return false;
    }
    // A level that breaks the content rules, or has a face no play can finish, is passed
    // over like one that does not parse. The face solver is exact and takes well under a
    // millisecond a face at the largest box the rules allow.
    const levels::LevelCheck check = levels::ValidateLevel(*file.value, ToCatalogue(configJson));
    if (const levels::LevelProblem* problem = check.FirstBlocking()) {
        const std::string where = problem->face ? std::string(levels::FaceName(*problem->face)) + ": " : "";
        engine::Log::Error("关卡错误 ", path, ": ", where, problem->reason);
        return false;
    }
    // Members are written only from here on, after every check has passed; that is what lets
    // LoadLevelFile simply try the next file.
    MapData data = ToMapData(*file.value);
    // The footprints are filled in before InitMapMian, which counts arrExtraP to find how many
    // cells each obstacle covers.
    mapData = std::move(ChuLiExtraP(data));
    size =
        glm::vec3(static_cast<float>(mapData.setX), static_cast<float>(mapData.setY), static_cast<float>(mapData.setZ));
    InitMapMian(mapData);
    return true;
}

MapData& GameManager::ChuLiExtraP(MapData& data) const {
    for (MapDataOne& item : data.arrToolData) {
        // Emptied first so that a repeated run does not double the offsets. An item with an
        // unknown id keeps an empty list and so covers just its own cell.
        item.arrExtraP.clear();
        const auto row = configJson.toolData.find(item.id);
        if (row == configJson.toolData.end()) continue;
        for (const levels::Cell offset : levels::FootprintOffsets(row->second.occupy))
            item.arrExtraP.emplace_back(static_cast<float>(offset.x), static_cast<float>(offset.y));
    }
    return data;
}

// A face gets an entry only when at least one item lies on it; mianOf supplies the default for the
// others.
void GameManager::InitMapMian(const MapData& data) {
    mapMian.clear();
    const auto X = static_cast<float>(data.setX);
    const auto Y = static_cast<float>(data.setY);
    const auto Z = static_cast<float>(data.setZ);
    for (const MapDataOne& item : data.arrToolData) {
        const dirEunm face = FaceOfCell(static_cast<float>(item.x), static_cast<float>(item.y), X, Y);
        const int key = static_cast<int>(face);
        auto it = mapMian.find(key);
        if (it == mapMian.end()) {
            MianData mian;
            const bool wide = face == dirEunm::font || face == dirEunm::back;
            // In a 5 x 6 x 4 box, font and back start at 5 * 6 = 30 tiles, right and left at 4 * 6
            // = 24.
            mian.needPaintCount = static_cast<int>(wide ? X : Z) * static_cast<int>(Y);
            it = mapMian.emplace(key, mian).first;
        }
        // The slider's cell is not subtracted, since its start tile is painted as well. An
        // obstacle takes its own cell plus its extra ones: with two extra cells, 30 drops to 27.
        if (item.id == huaKuaiId) {
            it->second.huaKuaiP = glm::vec2(static_cast<float>(item.x), static_cast<float>(item.y));
        } else {
            it->second.needPaintCount -= 1 + static_cast<int>(item.arrExtraP.size());
        }
    }
}

// HouseOne55::creatorMap appends the result to a pool path, so img also serves as the obstacle's
// prefab name.
std::string GameManager::getNameById(int id) const {
    const auto it = configJson.toolData.find(id);
    return it == configJson.toolData.end() ? std::string() : it->second.img;
}

glm::vec3 GameManager::getPlanDir(int dir) const {
    switch (dir) {
        case 0:
            return {0, 0, 0};
        case 1:
            return {0, -90, 0};
        case 2:
            return {0, 180, 0};
        case 3:
            return {0, 90, 0};
        default:
            return {0, 0, 0};
    }
}
