/*
 * Swaps the sprite of an image by list index, finding the image component once and keeping it, and
 * stores the list as resource paths.
 */
#include "ui/widgets/ChangeImgTool55.h"

#include <string>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void ChangeImgTool55::ChangImg(int index) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= arrSprite.size()) {
        engine::Log::Error("ChangeImgTool55: no sprite ", index, " on ", GetGameObject().Name());
        return;
    }
    if (!com) com = GetGameObject().GetComponent<engine::Image>();
    if (!com) return;
    com->SetSprite(arrSprite[static_cast<std::size_t>(index)]);
    // Takes its size from the sprite just set, so it has to follow SetSprite.
    com->SetNativeSize();
}

void ChangeImgTool55::Fields(engine::FieldVisitor& v) {
    // The sprites are stored as a list of resource paths.
    std::vector<std::string> paths;
    if (v.IsWriting())
        for (const auto& sprite : arrSprite) paths.push_back(sprite ? engine::Resources::PathOf(sprite.get()) : "");
    v("arrSprite", paths);
    // Saving stops here with arrSprite untouched; only loading rebuilds it.
    if (!v.IsReading()) return;
    arrSprite.clear();
    for (const std::string& path : paths) {
        // An empty path still takes a slot, so the indices given to ChangImg keep their meaning.
        arrSprite.push_back(path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path));
        if (!path.empty() && !arrSprite.back()) engine::Log::Error("ChangeImgTool55: missing sprite ", path);
    }
}
