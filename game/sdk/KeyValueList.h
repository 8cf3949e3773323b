#pragma once
// KeyValueList: the ordered key-value pairs of a tracking event or an ad statistics message.
// Pairs keep the order they were added in; a removed pair frees its place, and the next pair
// added takes the most recently freed place instead of going to the end. The text form is
// key + "," + value + "#" for every pair in that order (no escaping).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// Pairs handed in by callers, in their order.
using KeyValues = std::vector<std::pair<std::string, std::string>>;

class KeyValueList {
public:
    // Raises std::invalid_argument when the key is already present.
    void Add(std::string_view key, std::string value);
    // True when the key was there.
    bool Remove(std::string_view key);
    const std::string* Find(std::string_view key) const;
    std::size_t Count() const { return m_count; }
    std::string Text(std::string_view splitKey, std::string_view splitArray) const;

private:
    std::vector<std::optional<std::pair<std::string, std::string>>> m_slots;
    std::vector<std::size_t> m_free;  // freed slots, the most recent last
    std::size_t m_count = 0;
};

}  // namespace sdk
