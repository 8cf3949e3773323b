#pragma once
// Images that follow the level's colour theme: each takes the sprite of its name under the
// theme's folder (url + theme + "/" + name). The game screen and the top bar use them.

#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Image;
}

namespace screens {

std::string ThemedSpritePath(const std::string& url, int theme, const std::string& name);
// Gives images[i] the sprite of names[i] for the level controller's theme (2 without one);
// images beyond the list of names have no sprite to take and are left as they are.
void LoadThemedImages(const std::vector<engine::Ref<engine::Image>>& images, const std::string& url,
                      const std::vector<std::string>& names);

}  // namespace screens
