/*
 * Draws a text as a row of sprite children that are reused from one text to the next. setNum grows
 * the row from the template, places the children and scales the object, while setImg supplies
 * sprites from a cache. Children are matched to characters by position, so the object should hold
 * nothing but digits.
 */
#include "ui/widgets/ImgNumberTool55.h"

#include "engine/Fields.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

void ImgNumberTool55::Awake() {
    if (numOne) return;
    if (engine::Transform* found = GetTransform().Find("numOne")) numOne = &found->GetGameObject();
}

void ImgNumberTool55::setNum(const std::string& number) {
    if (number == strNum) return;
    strNum = number;
    engine::Transform& self = GetTransform();
    const int n = static_cast<int>(number.size());
    for (int i = 0; i < n; ++i) {
        if (i >= self.ChildCount()) {
            if (!numOne) break;  // no template: the row stays as long as its children
            engine::Instantiate(*numOne, &self);
        }
        engine::Transform& digit = *self.GetChild(i);
        digit.GetGameObject().SetActive(true);
        setImg(digit, number.substr(static_cast<std::size_t>(i), 1));
        glm::vec3 p = digit.LocalPosition();
        // Integer halving centres the row: three characters sit at -1, 0 and 1 times fontWidth;
        // four get -2 to 1, and the half step below makes that -1.5 to 1.5.
        p.x = fontWidth * static_cast<float>(i - n / 2);
        if (n % 2 == 0) p.x += fontWidth / 2.0f;
        digit.SetLocalPosition(p);
    }
    // Surplus children are hidden, not destroyed; a longer text switches them on again.
    for (int i = n; i < self.ChildCount(); ++i) self.GetChild(i)->GetGameObject().SetActive(false);
    const float width = fontWidth * static_cast<float>(n);
    if (width > maxWidth) {
        // With maxWidth 1 and fontWidth 0.25, five characters are 1.25 wide and k is 0.8. Starting
        // from initScale keeps repeated shrinks from adding up.
        const float k = maxWidth / width;
        self.SetLocalScale({initScale.x * k, initScale.y, initScale.z * k});
    } else {
        self.SetLocalScale(initScale);
    }
}

void ImgNumberTool55::setImg(engine::Transform& digit, const std::string& num) {
    auto it = imgPool.find(num);
    // The result is kept even when it is null, so a text is loaded at most once.
    if (it == imgPool.end()) it = imgPool.emplace(num, engine::Resources::Load<engine::Sprite>("number/" + num)).first;
    if (auto* renderer = digit.GetGameObject().GetComponent<engine::SpriteRenderer>()) renderer->sprite = it->second;
}

void ImgNumberTool55::Fields(engine::FieldVisitor& v) {
    v("maxWidth", maxWidth);
    v("fontWidth", fontWidth);
    v("numOne", numOne);
    v("strNum", strNum);
    v("initScale", initScale);
}
