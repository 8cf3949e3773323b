/*
 * Keeps pairs in slots that are emptied rather than erased, so a removal never shifts the others.
 * Lookups scan the slots in order and skip empty ones.
 */
#include "sdk/KeyValueList.h"

#include <stdexcept>

namespace sdk {

// With a, b, c stored, removing a and then b leaves m_free as 0, 1; adding d fills slot 1, so the
// text lists d before c.
void KeyValueList::Add(std::string_view key, std::string value) {
    if (Find(key)) throw std::invalid_argument("the key " + std::string(key) + " is already in the event");
    if (!m_free.empty()) {
        m_slots[m_free.back()].emplace(std::string(key), std::move(value));
        m_free.pop_back();
    } else {
        m_slots.emplace_back(std::in_place, std::string(key), std::move(value));
    }
    ++m_count;
}

bool KeyValueList::Remove(std::string_view key) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i] && m_slots[i]->first == key) {
            m_slots[i].reset();
            m_free.push_back(i);
            --m_count;
            return true;
        }
    }
    return false;
}

const std::string* KeyValueList::Find(std::string_view key) const {
    for (const auto& slot : m_slots)
        if (slot && slot->first == key) return &slot->second;
    return nullptr;
}

// The array separator also follows the last pair; an empty list gives an empty string.
std::string KeyValueList::Text(std::string_view splitKey, std::string_view splitArray) const {
    std::string out;
    for (const auto& slot : m_slots) {
        if (!slot) continue;
        out += slot->first;
        out += splitKey;
        out += slot->second;
        out += splitArray;
    }
    return out;
}

}  // namespace sdk
