#pragma once
// UIInstructions55: the redeem instructions, a popup opened from the redeem page. Its body
// shows the localized instructions in the font of the run's language; "btnContactUs" leads
// to the contact e-mail and leaves the popup open, "btnClose" closes it.

#include <string>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class Text;
}

class UIInstructions55 : public UIBaseAni55 {
public:
    // The key (the English text) of the body; each \n is a line feed.
    static constexpr const char* kTextKey =
        "·Your diamond redemption application will be issued to your Player ID within 3-5 business days[weekends "
        "not included].\n\n·Please confirm that your Player ID is unique and correct before submitting the "
        "redemption.\n\n·Diamonds obtained through gold coin exchange can also be used to exchange other in-game "
        "currencies.";

    engine::Ref<engine::Text> contentText;  // the body, sized to its box by best fit

    // The popup opening, then the body's font and text.
    void OnEnter() override;

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
