#pragma once
// Resource loaders of the drawing side: Texture and Sprite from ".png", Material from ".json".

namespace engine {

void RegisterRenderResourceLoaders();

}  // namespace engine
