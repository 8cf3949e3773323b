#pragma once
// UIFiveStar55: the rating popup, offered after a lottery reward when the economy's rating
// rule allows it. Five star buttons light up to the one chosen (one choice per opening): five
// stars lead to the store's rating page, fewer to the feedback mail. The close button grows
// in only after 5 s, so the popup cannot be dismissed at once. The rating counts as given
// (hasFiveStar) only through the rate or the feedback button. The flying gift is paused while
// the popup is open.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIBaseAni55.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIFiveStar55 : public UIBaseAni55 {
public:
    static constexpr float kCloseDelay = 5.0f;

    // ---- set on the template
    engine::Ref<engine::GameObject> whatDoYou;             // the question before a star is chosen
    engine::Ref<engine::GameObject> wouldYouLick;          // the text after five stars
    engine::Ref<engine::GameObject> btnFeedbackText;       // the text after one to four stars
    std::vector<engine::Ref<engine::GameObject>> arrStar;  // "starGray" buttons; child 0 is the lit star
    engine::Ref<engine::GameObject> btnEvaluateUs;         // "btnEvaluateUs"
    engine::Ref<engine::GameObject> btnFeedback;           // "btnfeedback"
    engine::Ref<engine::Transform> btnClose;

    bool hasUse = false;  // a star was chosen in this opening

    void OnEnter() override;
    // Lights stars 0 to `index` one after another (0.05 s apart) and shows what follows the
    // choice: the rate button for the fifth star, the feedback button for the others; -1
    // lights none and changes nothing else.
    void RefreshStar(int index);

    void Fields(engine::FieldVisitor& v) override;
    static void Register();

protected:
    // "starGray", "btnEvaluateUs", "btnfeedback", "btnClose".
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

private:
    // Records the rating as given (and stores it at once, so a lost session cannot ask again).
    static void RecordRated();
};
