/*
 * Builds a sprite path from a theme number and loads one sprite per image, pairing the two lists
 * by index up to the end of the shorter one; url "a/", theme 2 and name "b" give "a/2/b".
 */
#include "ui/screens/ThemedImages.h"

#include "core/App.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "puzzle/GameManager.h"

namespace screens {

std::string ThemedSpritePath(const std::string& url, int theme, const std::string& name) {
    return url + std::to_string(theme) + "/" + name;
}

void LoadThemedImages(const std::vector<engine::Ref<engine::Image>>& images, const std::string& url,
                      const std::vector<std::string>& names) {
    const int theme = App::GameManager ? App::GameManager->themeColor : 2;
    for (std::size_t i = 0; i < images.size() && i < names.size(); ++i)
        if (engine::Image* image = images[i].Get())
            image->SetSprite(engine::Resources::Load<engine::Sprite>(ThemedSpritePath(url, theme, names[i])));
}

}  // namespace screens
