/*
 * Keeps a chosen index into a list of options, mirrors that option in a caption, and opens a list
 * to choose from. Show copies the template, makes one item per option from the template's item and
 * puts a full-screen blocker behind the list. A click on an item goes through Choose, which sets
 * the value and hides the list; a click on the blocker only hides it. The open list and its
 * blocker are held in m_list and m_blocker until Hide destroys them.
 */
#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Toggle.h"
#include "engine/World.h"

namespace engine {

namespace {

// The path from `root` down to `target` ("" for root itself; nullopt-like "?" when the
// target is not below root).
bool PathBelow(const GameObject& root, const GameObject& target, std::string& path) {
    // Climbs from the target and puts each name in front: "Item", then "Content/Item". When the
    // climb passes the top without meeting root, path holds leftover names, so callers must check
    // the result before using it.
    path.clear();
    for (const Transform* t = &target.GetTransform(); t != &root.GetTransform(); t = t->Parent()) {
        if (!t) return false;
        path = path.empty() ? t->GetGameObject().Name() : t->GetGameObject().Name() + "/" + path;
    }
    return true;
}

template <class T>
T* PartBelow(GameObject& root, bool wanted, const std::string& path) {
    // The flag is needed beside the path because an empty path is a valid result: the part sits on
    // the item itself.
    if (!wanted) return nullptr;
    Transform* t = root.GetTransform().Find(path);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

// Moves a rectangle under another parent where it covers the same place, with centred
// anchors so that the new parent's size does not change it.
void MoveKeepingRect(RectTransform& rect, Transform& parent) {
    const engine::Rect r = rect.GetRect();
    // The corners are taken to world space before SetParent, since afterwards the rectangle's own
    // transform no longer describes the old place.
    const glm::vec3 worldMin = rect.TransformPoint(glm::vec3(r.Min(), 0.0f));
    const glm::vec3 worldMax = rect.TransformPoint(glm::vec3(r.Max(), 0.0f));
    rect.SetParent(&parent, false);
    rect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect.SetLocalScale(glm::vec3(1.0f));
    rect.SetAnchorMin(glm::vec2(0.5f));
    rect.SetAnchorMax(glm::vec2(0.5f));
    const glm::vec2 lo(parent.InverseTransformPoint(worldMin)), hi(parent.InverseTransformPoint(worldMax));
    // With both anchors on one point, the size delta is the size itself.
    rect.SetSizeDelta(glm::abs(hi - lo));
    const glm::vec2 low = glm::min(lo, hi);
    // The local position is the pivot's: low corner (100, 50), size 200x80 and pivot (0.5, 1) give
    // (200, 130).
    rect.SetLocalPosition(glm::vec3(low + glm::abs(hi - lo) * rect.Pivot(), 0.0f));
}

}  // namespace

// Compares after clamping, so listeners hear only of real changes: with three options and value 2,
// SetValue(7) ends at 2 again and stays silent.
void Dropdown::SetValue(int value) {
    const int before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // The empty list needs its own case, because std::clamp is undefined when the upper bound,
    // here -1, lies below the lower one.
    m_value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    // The value stays, but it may name an option only now: the first one added to an empty list
    // becomes the shown value 0.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// Resets the value without invoking onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The range is tested because Fields reads m_value as stored, without clamping it to the
    // options.
    const DropdownOption* shown = m_value >= 0 && m_value < static_cast<int>(options.size())
                                      ? &options[static_cast<std::size_t>(m_value)]
                                      : nullptr;
    if (Text* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string{});
    if (Image* image = captionImage.Get()) {
        image->SetSprite(shown ? shown->image : nullptr);
        // Disabled when the option has no sprite, so that no empty image is drawn.
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (!IsInteractable() || IsExpanded()) return;
    RectTransform* tmpl = templateRect.Get();
    // The outermost canvas is used so that the blocker covers all of it and not just a nested
    // part.
    Canvas* root = Canvas::RootCanvasOf(GetGameObject());
    if (!tmpl || !root) {
        Log::Error("Dropdown ", WorldPath(GetGameObject()), ": ", tmpl ? "not under a canvas" : "no template");
        return;
    }
    GameObject& templateObject = tmpl->GetGameObject();
    Toggle* templateItem = templateObject.GetComponentInChildren<Toggle>(true);
    // Parts are remembered as paths, not pointers, because each copy has objects of its own; the
    // same path finds the matching part in every copy.
    std::string itemPath, textPath, imagePath;
    if (!templateItem || !PathBelow(templateObject, templateItem->GetGameObject(), itemPath)) {
        Log::Error("Dropdown ", WorldPath(GetGameObject()), ": the template has no item (an object with a Toggle)");
        return;
    }
    GameObject& itemObject = templateItem->GetGameObject();
    // A text or image that is not inside the item is ignored, since its copies would not hold one.
    const bool hasText = itemText && PathBelow(itemObject, itemText->GetGameObject(), textPath);
    const bool hasImage = itemImage && PathBelow(itemObject, itemImage->GetGameObject(), imagePath);

    // The blocker: a transparent full-screen button that closes the list.
    GameObject* blocker = GameObject::Create("Blocker", &root->GetTransform(), true);
    blocker->SetLayer(GetGameObject().Layer());
    auto& blockerRect = static_cast<RectTransform&>(blocker->GetTransform());
    blockerRect.SetAnchorMin(glm::vec2(0.0f));
    blockerRect.SetAnchorMax(glm::vec2(1.0f));
    blockerRect.SetSizeDelta(glm::vec2(0.0f));
    blocker->AddComponent<Image>()->SetColor(colors::Clear);
    auto* close = blocker->AddComponent<Button>();
    close->transition = SelectableTransition::None;
    // The listeners hold a Ref and test it when they run, as the dropdown may have been destroyed
    // by then.
    Ref<Dropdown> self(this);
    close->onClick.AddListener([self](GameObject*) {
        if (self) self->Hide();
    });
    m_blocker = blocker;

    // The copy starts beside the template, under the same parent, and moves to the root canvas
    // only once it is filled.
    GameObject* list = Instantiate(templateObject, templateObject.GetTransform().Parent());
    list->SetName("Dropdown List");
    m_list = list;
    Transform* itemTemplateT = list->GetTransform().Find(itemPath);
    auto* itemTemplate = itemTemplateT ? dynamic_cast<RectTransform*>(itemTemplateT) : nullptr;
    if (itemTemplate) {
        const float itemHeight = itemTemplate->GetRect().height;
        const glm::vec2 first = itemTemplate->AnchoredPosition();
        Transform* content = itemTemplate->Parent();
        for (std::size_t i = 0; i < options.size(); ++i) {
            GameObject* item = Instantiate(itemTemplate->GetGameObject(), content);
            item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
            // Items run downwards from the template item's place: with a height of 20, item 3 lies
            // 60 lower than item 0.
            static_cast<RectTransform&>(item->GetTransform())
                .SetAnchoredPosition(first - glm::vec2(0.0f, itemHeight * static_cast<float>(i)));
            if (Text* label = PartBelow<Text>(*item, hasText, textPath)) label->SetText(options[i].text);
            if (Image* icon = PartBelow<Image>(*item, hasImage, imagePath)) {
                icon->SetSprite(options[i].image);
                icon->SetEnabled(options[i].image != nullptr);
            }
            if (auto* toggle = item->GetComponent<Toggle>()) {
                // Set silently and before the listener is added, so that marking the current
                // option does not choose it and close the list being built.
                toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_value);
                const int index = static_cast<int>(i);
                // The toggle's new state is ignored: clicking the current option switches its
                // toggle off, yet still chooses it, which closes the list without a change event.
                toggle->onValueChanged.AddListener([self, index](bool) {
                    if (self) self->Choose(index);
                });
            }
            item->SetActive(true);
        }
        // The content already has room for one item, so only the others add height: five options
        // of 20 add 80.
        if (auto* contentRect = dynamic_cast<RectTransform*>(content); contentRect && !options.empty())
            contentRect->SetSizeWithCurrentAnchors(
                1, contentRect->GetRect().height + itemHeight * static_cast<float>(options.size() - 1));
        // Removed only after the loop, because every item is copied from it.
        itemTemplate->GetGameObject().SetActive(false);
        GetGameObject().GetWorld().Destroy(&itemTemplate->GetGameObject());
    }
    // On top of everything else of the canvas, the blocker just under it.
    if (auto* listRect = dynamic_cast<RectTransform*>(&list->GetTransform()))
        MoveKeepingRect(*listRect, root->GetTransform());
    // The blocker became a child of the same canvas earlier, so as last sibling the list comes
    // after it and gets the clicks on its items.
    list->GetTransform().SetAsLastSibling();
    // Comes last so that the copy of an inactive template appears only when filled and placed.
    list->SetActive(true);
}

// Does nothing when the list is closed, so callers need not check first.
void Dropdown::Hide() {
    World& world = GetGameObject().GetWorld();
    if (GameObject* list = m_list.Get()) world.Destroy(list);
    if (GameObject* blocker = m_blocker.Get()) world.Destroy(blocker);
    m_list = nullptr;
    m_blocker = nullptr;
}

// The value is set first, so onValueChanged listeners run while the list still exists.
void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEvent&) {
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Awake() {
    RefreshShownValue();
    onValueChanged.ResolvePersistentCalls();
}

// The open list and blocker hang under the root canvas, not under this object, so they would stay
// on screen if they were not removed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("template", templateRect);
    v("captionText", captionText);
    v("captionImage", captionImage);
    v("itemText", itemText);
    v("itemImage", itemImage);
    v("value", m_value);
    onValueChanged.Visit(v, "onValueChanged");
    if (v.IsWriting()) {
        nlohmann::json list = nlohmann::json::array();
        for (const DropdownOption& o : options) {
            nlohmann::json item = {{"text", o.text}};
            // Sprites are stored by resource path; one without a path is left out and the option
            // keeps just its text.
            if (const std::string path = o.image ? Resources::PathOf(o.image.get()) : ""; !path.empty())
                item["image"] = path;
            list.push_back(std::move(item));
        }
        v("options", list);
        return;
    }
    nlohmann::json list;
    v("options", list);
    // Without an array to read, the present options stay as they are.
    if (!list.is_array()) return;
    options.clear();
    for (const nlohmann::json& item : list) {
        DropdownOption o;
        // A bare string is short for an object with only a text: "Low" reads like {"text": "Low"}.
        if (item.is_string()) {
            o.text = item.get<std::string>();
        } else if (item.is_object()) {
            if (auto t = item.find("text"); t != item.end() && t->is_string()) o.text = t->get<std::string>();
            if (auto i = item.find("image"); i != item.end() && i->is_string()) {
                o.image = Resources::Load<Sprite>(i->get<std::string>());
                if (!o.image) Log::Error("Dropdown ", WorldPath(v.Owner()), ": missing sprite ", i->get<std::string>());
            }
        }
        // An entry of any other kind still adds a blank option, so the indices of those after it,
        // and the stored value, keep their meaning.
        options.push_back(std::move(o));
    }
}

}  // namespace engine
