#pragma once
// UILoading55: the first screen. It shows the loading bar that the SDK manager fills and the
// consent line with its two links; on the very first start the line comes with a tick box
// (ticked by default) and further first-start decoration. When the bar is full the game
// starts (GameStart), unless the player removed the tick: then the consent popup (UIAgree)
// opens first and the game starts once the player agrees.

#include <string>

#include "engine/Object.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class RichText;
class Text;
struct RichTextElement;
}  // namespace engine

class UILoading55 : public UIBase {
public:
    // The localization key (and English text) of the consent line.
    static constexpr const char* kConsentKey =
        "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u </color>";

    // ---- set on the template
    engine::Ref<engine::Image> progress;  // filled image, 0 to 1
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> agreeNode;  // the tick box group (first start only)
    engine::Ref<engine::GameObject> agreeGou;   // the tick mark
    engine::Ref<engine::RichText> xieYiText;    // consent line of the first start
    engine::Ref<engine::RichText> xieYiText2;   // consent line of later starts
    engine::Ref<engine::GameObject> firstLogin;
    // ---- state
    bool isAgree = true;  // the tick is set

    // Lays the screen out for a first or a later start, resets the tick and the bar, and
    // hands the bar to SDKManager::OnGameEnter with the loading-finished step.
    void OnEnter() override;
    // Both consent lines: the current language's font and the localized line.
    void RefreshXieYi();
    // Click on a consent line (wired on the template): plays the click sound, and a link
    // opens the privacy policy or the terms of use by its displayed text.
    void OnClickHy(const engine::RichTextElement& node);

    // What a clicked link text opens: 1 the privacy policy, 2 the terms of use, 0 nothing.
    static int LinkKind(const std::string& text);
    // The start of play: the economy starts listening for its switch, the loading screen
    // closes, the game screen opens, the level starts, the consent is recorded, and the
    // tutorial or the choice of games follows as the record says.
    static void GameStart();

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnAgree" flips the tick.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    // The bar is full: start, or ask for consent first.
    void OnLoadingFinished();
};
