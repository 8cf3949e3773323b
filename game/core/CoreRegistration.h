#pragma once

namespace game {

// Registers the core's automation providers (the record in the state dump).
void RegisterCore();

}  // namespace game
