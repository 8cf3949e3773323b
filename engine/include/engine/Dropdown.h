#pragma once
// Dropdown: a Selectable that shows its chosen option in a caption and, when clicked, a list
// of all options built from its template.
//
// The template (usually an inactive child) holds, somewhere below it, one item: an object
// with a Toggle, with the Text (itemText) and optionally the Image (itemImage) that show an
// option. When the list opens, the template is copied to the top of the root canvas, the
// item is copied once per option (placed one item height below the previous one, the
// item's parent grown to hold them), and a transparent blocker under the list covers the
// rest of the screen: a click on an item chooses it, a click anywhere else just closes it.
//   {"type": "Dropdown", "template": "Template", "captionText": "Label",
//    "itemText": "Template/Viewport/Content/Item/Item Label",
//    "options": [{"text": "English"}, {"text": "Deutsch", "image": "UIRes/flag_de"}],
//    "value": 0, "onValueChanged": [{"target": "..", "method": "TexLanguage"}]}

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace engine {

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    Ref<RectTransform> templateRect;  // serialized as "template"
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<Text> itemText;
    Ref<Image> itemImage;
    std::vector<DropdownOption> options;
    Event<int> onValueChanged;

    int Value() const { return m_value; }
    // Chooses an option (clamped to the options), shows it and fires onValueChanged if it
    // changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& more);
    void ClearOptions();
    // Shows the chosen option's text and image in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    // The open list (nullptr when closed).
    GameObject* List() const { return m_list.Get(); }

    void OnPointerClick(PointerEvent& event) override;
    void Awake() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    void Choose(int index);
    int m_value = 0;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

}  // namespace engine
