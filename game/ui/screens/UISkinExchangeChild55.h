#pragma once
// UISkinExchangeChild55: one skin card of the skin page. It shows the skin's picture, name and
// description, its pieces as a bar and as "count/need" (the count cut, not rounded, to one
// decimal), and the ad button for extra pieces: hidden once the skin is complete, gray while
// the five-minute cool-down runs (its countdown shown instead of the caption) and for the rest
// of the day after five ads. The button is judged every frame on the injectable clock, so the
// countdown shows every second's value (a once-a-second routine drifts and skips some).

#include <optional>
#include <string>

#include "economy/UIConfigData.h"
#include "engine/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class LocalizationText;

class UISkinExchangeChild55 : public BaseUI {
public:
    const std::string skinUrl = "UIRes/WZRes/skin/";

    // ---- set on the template
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> hasDirectNode;  // the layout with a description
    engine::Ref<engine::GameObject> noDirectNode;   // the layout without one
    engine::Ref<LocalizationText> title;
    engine::Ref<LocalizationText> noDirectorTitle;
    engine::Ref<LocalizationText> content;
    engine::Ref<engine::Image> progress;  // filled by count / need
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Transform> btnClain;  // "btnClaim": extra pieces after an ad
    engine::Ref<engine::Text> cdTime;         // the cool-down left, "mm:ss"
    engine::Ref<engine::GameObject> clainTextNode;

    SkinExchangeChild data;  // the skin's row

    // Fills the card for a skin and keeps its button current from now on.
    void Refresh(const SkinExchangeChild& row);
    // Judges the button once: shown, gray, caption or countdown.
    void RefreshBtn();
    // "count/need" with count cut to one decimal (12.37 shows "12.3/50").
    static std::string ProgressText(float count, float need);

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "btnClaim" opens the extra-pieces popup for this skin; after a claim the card refreshes.
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    void Update() override;

private:
    bool _filled = false;       // Refresh has run: data names a skin
    std::optional<bool> _gray;  // the button's gray state last applied
};
