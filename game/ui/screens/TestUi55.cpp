/*
 * Drives a test panel whose rows each pair a button with a number field. OnEnable builds the rows
 * from the labels in config, MyClick reads the number beside the pressed button, and Act picks the
 * action by comparing the tag with fixed strings. Those strings are therefore keys as well as
 * captions: a label changed in the data but not in Act falls through to BaseUI. configDic keeps
 * the last number used for each tag, and RefreshText writes it back on the button. The actions
 * change the shared game record directly or open screens through the manager.
 */
#include "ui/screens/TestUi55.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <system_error>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dropdown.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/MapManage55.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"
#include "ui/screens/GiftBird.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"

namespace {

std::string NumberText(float v) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, whatever the locale: 10
    // gives "10" and 0.5 gives "0.5".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// A level number cut to an integer and kept within what a record may hold.
int LevelOf(float v) {
    const double level = std::trunc(static_cast<double>(v));
    // The clamp precedes the cast because converting a double outside int's range is undefined.
    // 7.9 gives 7 and -3 gives 0.
    return static_cast<int>(std::clamp(level, 0.0, static_cast<double>(GameData::kMaxLevel)));
}

// Recycles the box and builds and starts the level of the record, as the next-level button does.
void ReloadLevel() {
    GameManager* game = App::GameManager;
    if (!game) return;
    // The old box is recycled before LoadGame builds the next one; without a map or house the
    // level still loads.
    if (game->MapManage && game->MapManage->house) game->MapManage->house->recycleAll();
    game->LoadGame();
    game->startGame();
}

void Open(EUITYPE type, std::vector<std::any> param = {}) {
    if (!UIManager::Instance) return;
    if (param.empty())
        UIManager::Instance->OpenUI(type);
    else
        UIManager::Instance->OpenUI(type, std::move(param));
}

}  // namespace

// [SECTION] set-up

void TestUi55::OnEnable() {
    if (engine::Dropdown* dropdown = chooseLanguage.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(arrLanStr);
        // The caption names the language in use rather than the list's first entry.
        const auto at = std::find(arrLanStr.begin(), arrLanStr.end(), Localization::curLanguage);
        // Set without notifying, so that filling in the caption does not count as choosing a
        // language. A code missing from the list leaves the value alone.
        if (at != arrLanStr.end()) dropdown->SetValueWithoutNotify(static_cast<int>(at - arrLanStr.begin()));
    }
    if (engine::Text* text = language.Get()) text->SetText("multi-" + Localization::curLanguage);
    engine::Transform* rows = parent.Get();
    if (!rows || rows->ChildCount() == 0) {
        engine::Log::Error("TestUi55: no row template under parent");
        return;
    }
    // Row 0 is both the template for the copies and the row of the first label.
    engine::Transform* first = rows->GetChild(0);
    auto* firstRect = dynamic_cast<engine::RectTransform*>(first);
    for (std::size_t i = 0; i < config.size(); ++i) {
        const int index = static_cast<int>(i);
        // Only missing rows are created, so enabling the panel again reuses those already there.
        if (rows->ChildCount() < index + 1) {
            engine::GameObject* copy = engine::Instantiate(first->GetGameObject(), rows);
            // Rows stand one under the other, a row's height apart.
            auto* rect = dynamic_cast<engine::RectTransform*>(&copy->GetTransform());
            // Measured from the first row rather than the previous one: with a height of 80, row 3
            // lies 240 below the first.
            if (rect && firstRect)
                rect->SetAnchoredPosition(firstRect->AnchoredPosition() -
                                          glm::vec2(0.0f, firstRect->SizeDelta().y * static_cast<float>(index)));
        }
        engine::Transform* row = rows->GetChild(index);
        // "row<i>" lets a script reach a row's field (TestUi/row10/input).
        row->GetGameObject().SetName("row" + std::to_string(i));
        const std::string& label = config[i];
        // This has to come before RefreshText below, which may replace the plain label with label
        // and number.
        if (auto* text = row->GetGameObject().GetComponentInChildren<engine::Text>(true)) text->SetText(label);
        engine::Transform* button = row->GetChild(0);
        if (!button) continue;
        button->GetGameObject().SetName(label);
        RefreshText(label, &button->GetGameObject());
    }
}

// A tag with no stored number keeps its text; one stored as 5 reads "tag:5".
void TestUi55::RefreshText(const std::string& btnTag, engine::GameObject* obj) {
    const auto it = configDic.find(btnTag);
    if (it == configDic.end() || !obj) return;
    if (auto* text = obj->GetComponentInChildren<engine::Text>(true))
        text->SetText(btnTag + ":" + NumberText(it->second));
}

// [SECTION] language

void TestUi55::SetLanguage(const std::string& code) {
    Localization::SetLanguage(code);
    if (engine::Text* text = language.Get()) text->SetText("multi-" + code);
}

// Takes no argument and reads the choice from the dropdown itself; an index outside arrLanStr is
// ignored.
void TestUi55::TexLanguage() {
    const engine::Dropdown* dropdown = chooseLanguage.Get();
    if (!dropdown) return;
    const int index = dropdown->Value();
    if (index < 0 || index >= static_cast<int>(arrLanStr.size())) return;
    const std::string& code = arrLanStr[static_cast<std::size_t>(index)];
    engine::Log::Error("multi-", code);
    SetLanguage(code);
}

// [SECTION] clicks

float TestUi55::ParseNumber(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // An empty field counts as 0 without an error line, unlike text that fails to parse.
    if (s.empty()) return 0.0f;
    std::string_view digits = s;
    // from_chars accepts a minus sign but no leading plus, so "+5" is passed on as "5".
    if (digits.front() == '+') digits.remove_prefix(1);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "12abc" gives 0 rather than 12. The isfinite test is
    // needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
        engine::Log::Error("TestUi55: \"", text, "\" is not a number; 0 is used");
        return 0.0f;
    }
    return value;
}

void TestUi55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    // Folds or unfolds the content only; the panel object itself stays as it is.
    if (btnTag == "close" || btnTag == "btnTest") {
        if (engine::GameObject* body = content.Get()) body->SetActive(!body->ActiveSelf());
        return;
    }
    if (btnTag == "btnNext") {
        // At kMaxLevel the number stays put, and the same level is built again.
        if (GameData* data = App::gameData) data->level = std::min(data->level + 1, GameData::kMaxLevel);
        ReloadLevel();
        return;
    }
    if (btnTag == "btnLanguage") {
        const auto at = std::find(arrLanStr.begin(), arrLanStr.end(), Localization::curLanguage);
        // The last code, or a current language not in the list, leads to the first one. With an
        // empty list begin equals end, which the next line catches.
        const auto next = at == arrLanStr.end() || at + 1 == arrLanStr.end() ? arrLanStr.begin() : at + 1;
        if (next != arrLanStr.end()) SetLanguage(*next);
        return;
    }
    // The field is searched for from the button's parent, the row, so each button gets its own
    // number. A row without a field yields empty text and thus 0.
    engine::InputField* field = nullptr;
    if (obj)
        if (engine::Transform* row = obj->GetTransform().Parent())
            field = row->GetGameObject().GetComponentInChildren<engine::InputField>(true);
    const float v = ParseNumber(field ? field->GetText() : std::string());
    // Stored before acting, so that the next OnEnable shows the number on the button.
    configDic[btnTag] = v;
    Act(btnTag, v);
}

void TestUi55::Act(const std::string& btnTag, float v) {
    GameData* data = App::gameData;
    if (btnTag == "钻石抽奖") {
        const double whole = std::trunc(static_cast<double>(v));
        // The screen receives an empty callback and then an int, in that order. The clamp keeps
        // the cast defined: 2.9 becomes 2 and 3000000000 becomes 2147483647.
        Open(EUITYPE::UIDiamondMore,
             {std::function<void()>{}, static_cast<int>(std::clamp(whole, -2147483648.0, 2147483647.0))});
    } else if (btnTag == "宝箱") {
        Open(EUITYPE::UIBonus);
    } else if (btnTag == "宝箱打开的奖励") {
        Open(EUITYPE::UICongrats);
    } else if (btnTag == "选择游戏") {
        Open(EUITYPE::UIChooseGame);
    } else if (btnTag == "大礼包") {
        Open(EUITYPE::UIDiamond);
    } else if (btnTag == "获取皮肤测试*10") {
        WZManage::GetTest();
    } else if (btnTag == "礼包飞行") {
        if (!screens::StartGiftTutorialFlight()) engine::Log::Warning("TestUi55: 礼包飞行: no flying gift in the scene");
    } else if (btnTag == "添加钻石") {
        // A negative number takes at most the balance: the record holds no debt.
        const float amount = data ? std::max(v, -static_cast<float>(data->zuanShi)) : v;
        // With a balance of 5 and an input of -8 the effect receives -5. The balance displays are
        // refreshed by the callback handed to it, not here.
        if (UIEffect55* effect = UIEffect55::Find())
            effect->AddZuanShiEffect(
                glm::vec3(0.0f), amount, [] { WZManage::RefreshAllDiamondStr(); }, false);
        else
            engine::Log::Warning("TestUi55: 添加钻石: the effect layer is not open");
    } else if (btnTag == "新手引导") {
        Open(EUITYPE::UIGuide);
    } else if (btnTag == "添加金币") {
        // The balance stays a finite amount of at least 0, as the record requires.
        if (data) data->jinBi = std::clamp(data->jinBi + v, 0.0f, std::numeric_limits<float>::max());
        WZManage::RefreshAllDiamondStr();
    } else if (btnTag == "选关") {
        // Only the record changes here; the level on screen stays until something reloads it.
        if (data) data->level = LevelOf(v);
    } else if (btnTag == "网赚开关") {
        // An unset switch counts as on, so the first press turns it off. It must hold a value
        // before the next line dereferences it.
        if (!WZManage::isForecOpen) WZManage::isForecOpen = true;
        WZManage::isForecOpen = !*WZManage::isForecOpen;
        if (UIManager::Instance)
            if (UIGame55* game = UIManager::Instance->GetCom<UIGame55>(EUITYPE::UIGame)) game->RefreshWz();
        WZManage::CreatorInitSelect();
    } else if (btnTag == "同意协议界面") {
        Open(EUITYPE::UIAgree);
    } else if (btnTag == "选关并从载") {
        if (data) data->level = LevelOf(v);
        ReloadLevel();
    } else if (btnTag == "五星好评") {
        Open(EUITYPE::UIFiveStar);
    } else {
        // Tags without a case here go to the base class, with null in place of the button object.
        BaseUI::MyClick(btnTag, nullptr);
    }
}

// configDic is not listed, so the typed numbers are not among the visited fields.
void TestUi55::Fields(engine::FieldVisitor& v) {
    v("config", config);
    v("parent", parent);
    v("content", content);
    v("language", language);
    v("chooseLanguage", chooseLanguage);
    v("arrLanStr", arrLanStr);
}

void TestUi55::Register() {
    engine::ComponentRegistry::Register<TestUi55>("TestUi55");
    engine::RegisterMethod<TestUi55>("TexLanguage", &TestUi55::TexLanguage);
}
