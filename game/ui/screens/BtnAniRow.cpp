/*
 * Animates a row of buttons so that one is shown at a time, and works out whose turn is next. It
 * keeps no state: the caller holds the index.
 */
#include "ui/screens/BtnAniRow.h"

#include "engine/Ease.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace screens {

void ScaleBtnAniRow(const std::vector<engine::Ref<engine::Transform>>& arrBtnAni, std::int32_t aniIndex) {
    for (std::size_t i = 0; i < arrBtnAni.size(); ++i) {
        engine::Transform* button = arrBtnAni[i].Get();
        // An empty slot is skipped but still keeps its turn.
        if (!button) continue;
        if (static_cast<std::int32_t>(i) == aniIndex)
            engine::Tweens::Scale(*button, 1.0f, kBtnAniTime).SetEase(engine::Ease::InSine).SetDelay(kBtnAniTime);
        else
            engine::Tweens::Scale(*button, 0.0f, kBtnAniTime).SetEase(engine::Ease::OutSine);
    }
}

std::int32_t NextBtnAniIndex(std::int32_t aniIndex, std::size_t count) {
    // With 3 buttons, index 2 gives 3 % 3 = 0.
    return count > 0 ? (aniIndex + 1) % static_cast<std::int32_t>(count) : aniIndex + 1;
}

}  // namespace screens
