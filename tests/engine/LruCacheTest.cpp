// The bounded cache behind shaping and layout: the least recently used entry leaves first,
// both bounds hold, and what is too big is not kept.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "text/LruCache.h"

namespace {

using Cache = engine::text::LruCache<int>;
// Fills small caches past one bound at a time and checks which keys are left. An entry is charged
// its key length, the size given to Insert and this fixed overhead, so the byte limits are built
// from the same sum. Find counts as a use, so the order of the lookups decides what leaves next.
constexpr std::size_t kOverhead = Cache::kEntryOverhead;

std::shared_ptr<const int> Value(int v) { return std::make_shared<const int>(v); }

TEST(LruCacheTest, TheLeastRecentlyUsedEntryLeavesFirst) {
    // Three entries at most; the byte limit is far too large to matter here.
    Cache cache({3, 1 << 20});
    cache.Insert("a", Value(1), 4);
    cache.Insert("b", Value(2), 4);
    cache.Insert("c", Value(3), 4);
    ASSERT_TRUE(cache.Find("a"));  // now b is the oldest
    cache.Insert("d", Value(4), 4);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_FALSE(cache.Find("b"));
    ASSERT_TRUE(cache.Find("a"));
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("d"), 4);

    cache.Insert("c", Value(30), 4);  // replaced, not added
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(*cache.Find("c"), 30);
    EXPECT_EQ(cache.Bytes(), 3 * (1 + 4 + kOverhead));
}

TEST(LruCacheTest, BytesBoundTheCacheAndOversizedValuesAreNotKept) {
    // Room for exactly two entries with one-letter keys and 10 bytes each.
    Cache cache({100, 2 * (1 + 10 + kOverhead)});
    cache.Insert("a", Value(1), 10);
    cache.Insert("b", Value(2), 10);
    // Makes b the oldest, and keeps the value for the check after a has been dropped.
    const std::shared_ptr<const int> held = cache.Find("a");
    cache.Insert("c", Value(3), 10);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_LE(cache.Bytes(), cache.GetLimits().bytes);

    cache.Insert("huge", Value(4), 1000);
    EXPECT_FALSE(cache.Find("huge"));
    EXPECT_TRUE(cache.Find("a")) << "an oversized value evicts nothing";
    // Looking up c last makes it the entry that survives the limit of one below.
    EXPECT_TRUE(cache.Find("c"));

    cache.SetLimits({1, 1 << 20});
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_TRUE(cache.Find("c")) << "the most recently used stays";
    EXPECT_EQ(*held, 1) << "a dropped value lives on for its holders";

    cache.SetLimits({});
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    cache.Insert("a", Value(1), 1);
    EXPECT_FALSE(cache.Find("a")) << "a cache without room keeps nothing";
}

}  // namespace
