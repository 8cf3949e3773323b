#pragma once
// A map from byte-string keys to shared, immutable values that keeps the most recently used
// ones within a number of entries and a number of bytes. Each entry counts its key, the size
// its owner gives for the value and a fixed overhead for the bookkeeping; inserting drops
// the least recently used entries until both bounds hold again, and a value that alone
// exceeds the byte bound is not kept at all. Values are handed out as shared pointers, so a
// dropped value lives on for whoever still holds it. Main thread only.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::text {

// The bounds of a cache, or what it holds.
struct CacheLimits {
    std::size_t entries = 0;
    std::size_t bytes = 0;
};

template <class Value>
class LruCache {
public:
    using Limits = CacheLimits;
    // Bytes counted for each entry besides its key and value: a list node, an index slot.
    static constexpr std::size_t kEntryOverhead = 96;

    explicit LruCache(Limits limits) : m_limits(limits) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value for `key`, now the most recently used; null when there is none.
    std::shared_ptr<const Value> Find(std::string_view key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->value;
    }

    // Keeps `value` under `key` (replacing what was there); `valueBytes` is what it holds.
    void Insert(std::string key, std::shared_ptr<const Value> value, std::size_t valueBytes) {
        if (const auto it = m_index.find(key); it != m_index.end()) Erase(it->second);
        const std::size_t bytes = key.size() + valueBytes + kEntryOverhead;
        if (m_limits.entries == 0 || bytes > m_limits.bytes) return;
        m_order.push_front(Entry{std::move(key), std::move(value), bytes});
        m_index.emplace(m_order.front().key, m_order.begin());
        m_bytes += bytes;
        Trim();
    }

    // New bounds; entries beyond them go at once. {0, 0} keeps nothing.
    void SetLimits(Limits limits) {
        m_limits = limits;
        Trim();
    }
    Limits GetLimits() const { return m_limits; }

    void Clear() {
        m_index.clear();
        m_order.clear();
        m_bytes = 0;
    }

    std::size_t Size() const { return m_order.size(); }
    std::size_t Bytes() const { return m_bytes; }

private:
    struct Entry {
        std::string key;  // the index's keys view these strings (list nodes never move)
        std::shared_ptr<const Value> value;
        std::size_t bytes = 0;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void Erase(Iterator it) {
        m_bytes -= it->bytes;
        m_index.erase(std::string_view(it->key));
        m_order.erase(it);
    }
    void Trim() {
        while (!m_order.empty() && (m_order.size() > m_limits.entries || m_bytes > m_limits.bytes))
            Erase(std::prev(m_order.end()));
    }

    Limits m_limits;
    std::list<Entry> m_order;  // most recently used first
    std::unordered_map<std::string_view, Iterator> m_index;
    std::size_t m_bytes = 0;
};

}  // namespace engine::text
