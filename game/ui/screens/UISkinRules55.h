#pragma once
// UISkinRules55: the skin rules, a popup opened from the skin exchange page. Its body shows
// the localized rules in the font of the run's language; "btnClose" closes it.

#include <string>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Text;
}

class UISkinRules55 : public UIBaseAni55 {
public:
    // The key (the English text) of the body; each \n is a line feed, and the first two
    // paragraphs end in a blank.
    static constexpr const char* kTextKey =
        "·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of pieces. "
        "\n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to redeem.";

    engine::Ref<engine::Text> contentText;  // the body, sized to its box by best fit

    // The popup opening, then the body's font and text.
    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
