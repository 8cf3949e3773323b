#pragma once
// TestUi55: the developer panel, the scene root's `test` object (hidden; the settings
// popup's hidden button shows and hides it). It is no managed screen: the identifier TestUi
// never opens it. Fifteen rows, each a button named after its label and a number field,
// open reward screens, add currency, jump to a level, force the economy switch or start the
// flying gift; more buttons go to the next level and cycle the language, and a dropdown
// picks one. The last number entered for a label shows beside it the next time the panel is
// shown.

#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Dropdown;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class TestUi55 : public BaseUI {
public:
    // The row labels, which are also the tags of their buttons.
    std::vector<std::string> config = {
        "钻石抽奖", "宝箱",     "宝箱打开的奖励", "选择游戏", "大礼包",       "获取皮肤测试*10", "礼包飞行", "添加钻石",
        "新手引导", "添加金币", "选关",           "网赚开关", "同意协议界面", "选关并从载",      "五星好评",
    };
    // The last number entered for each label.
    std::map<std::string, float> configDic;
    // ---- set on the scene
    engine::Ref<engine::Transform> parent;  // the rows; child 0 is the row template
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> language;  // "multi-" + the current language code
    engine::Ref<engine::Dropdown> chooseLanguage;
    std::vector<std::string> arrLanStr = {"en", "es", "pt", "ms", "in", "th", "ru", "vi",
                                          "fr", "de", "ja", "ko", "tr", "ar", "fil"};

    // Each time the panel is shown: the dropdown's options and one row per label, row i
    // named "row<i>" and placed i row heights below row 0.
    void OnEnable() override;
    // The first text under `obj` shows "tag:number" when a number is stored for `tag`.
    void RefreshText(const std::string& btnTag, engine::GameObject* obj);
    // The dropdown's choice becomes the language.
    void TexLanguage();

    // The number typed in a row's field: empty is 0; anything but a finite number logs the
    // parse error at error level and is 0.
    static float ParseNumber(const std::string& text);

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "close", "btnTest", "btnNext", "btnLanguage", and the fifteen labels.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    void SetLanguage(const std::string& code);
    // The row's action for a label, with the number of its field.
    void Act(const std::string& btnTag, float v);
};
