#pragma once
// The device's unique identifier: a random id made on first use and kept in the preferences,
// so that it stays the same across runs. It is never derived from hardware serials or
// addresses, so it tells nothing about the machine and goes when the data folder goes.

#include <string>

namespace engine {

// 32 lower-case hexadecimal characters.
std::string DeviceUniqueIdentifier();

}  // namespace engine
