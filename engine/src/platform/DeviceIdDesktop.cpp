#include <random>

#include "engine/DeviceId.h"
#include "engine/Preferences.h"

namespace engine {

namespace {

constexpr const char* kKey = "_deviceUniqueId";

bool IsId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    if (Prefs::TypeOf(kKey) == "string") {
        std::string stored = Prefs::GetString(kKey);
        if (IsId(stored)) return stored;
    }
    // The system's entropy, not the seeded game random: two devices run with the same
    // --seed must still differ.
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const unsigned word = entropy();
        for (int shift = 0; shift < 32; shift += 4) id += kHex[(word >> shift) & 0xF];
    }
    Prefs::SetString(kKey, id);
    return id;
}

}  // namespace engine
