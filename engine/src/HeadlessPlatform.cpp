/*
 * Creates the headless backend and hands its ownership to the caller.
 */
#include "HeadlessPlatform.h"

#include "engine/Texture.h"

namespace engine {

std::unique_ptr<Platform> CreateHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace engine
