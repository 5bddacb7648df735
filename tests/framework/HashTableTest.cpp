/*
 * Checks a hash table with string keys against two hash functions written out separately here, and
 * against its rules for exact keys, long keys and ownership of items. Several tests use a single
 * bucket, which forces all keys into one chain and so exercises the linking of items instead of
 * the spread of the hash. The last test builds a very long chain through a subclass that remembers
 * the chain's end.
 */
#include "framework/HashTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Both hashes written out from their definitions, bytes taken as signed.
std::uint16_t OracleIndexHash(const std::string& key) {
    std::uint16_t h = 0;
    for (char c : key.substr(0, 63)) {
        const auto value =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)));
        // Rotates left by one bit, then mixes in the character. For "ab": 0x61 becomes 0xC2, and
        // 0xC2 ^ 0x62 gives 0xA0. The cast drops the bit that the shift moves past 16.
        h = static_cast<std::uint16_t>(((h << 1) | (h >> 15)) ^ value);
    }
    return h;
}

std::uint32_t OracleKeyHash(const std::string& key) {
    std::uint32_t g = 0;
    // The shifts 11 and 3 do not add up to 32, so this is no plain rotation. For "ab": 0x61 << 3
    // is 0x308, and 0x308 ^ 0x62 gives 0x36A.
    for (char c : key.substr(0, 63))
        g = ((g >> 11) | (g << 3)) ^
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    // All ones is never returned: the single byte 0xFF extends to 0xFFFFFFFF and so hashes to 0.
    return g == 0xFFFFFFFFu ? 0 : g;
}

TEST(HashTableTest, HashesMatchTheirDefinitionsForHighBytes) {
    CHashTable table(512);
    for (const std::string key :
         {"Task", "", "\xE4\xF6\xFC", "a\x80\xFF", "UID", "ExtendedAttribute"}) {
        EXPECT_EQ(table.KeyHash(key.c_str()), OracleKeyHash(key)) << key;
        EXPECT_EQ(table.HashIndex(key.c_str()), OracleIndexHash(key) % 512) << key;
    }
}

TEST(HashTableTest, InsertsFindsAndRemovesByExactKey) {
    CHashTable table(1);
    EXPECT_TRUE(table.InsertKey("Name"));
    EXPECT_TRUE(table.InsertKey("name"));
    EXPECT_TRUE(table.InsertKey("Start"));
    EXPECT_FALSE(table.InsertKey("Name"));
    EXPECT_STREQ(table.Find("name")->GetKey(), "name");
    EXPECT_EQ(table.Find("NAME"), nullptr);
    // The head of a three-item chain goes; the others stay findable.
    EXPECT_TRUE(table.Remove("Name"));
    EXPECT_FALSE(table.Remove("Name"));
    EXPECT_NE(table.Find("name"), nullptr);
    EXPECT_NE(table.Find("Start"), nullptr);
    EXPECT_TRUE(table.Insert(new CHashItem("Finish")));
    EXPECT_FALSE(table.Insert(new CHashItem("Start")));
    table.SelfTest();
    EXPECT_EQ(table.Find("000"), nullptr);
}

TEST(HashTableTest, ATableWithoutBucketsTakesNothing) {
    // The bucket index is a hash modulo the bucket count, so with a count of 0 there is no index
    // to compute.
    CHashTable table(0);
    EXPECT_EQ(table.Find("a"), nullptr);
    EXPECT_FALSE(table.InsertKey("a"));
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_FALSE(table.Insert(new CHashItem("a")));
}

TEST(HashTableTest, LongKeysCountByTheirFirst63Characters) {
    CHashTable table(64);
    const std::string key(70, 'k');
    ASSERT_TRUE(table.InsertKey(key.c_str()));
    CHashItem* item = table.Find(key.c_str());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(item->GetKey()), key.substr(0, 63));
    // Differs from the stored key only after character 63, so it finds the same item.
    EXPECT_EQ(table.Find((key.substr(0, 63) + "other").c_str()), item);
    EXPECT_FALSE(table.InsertKey(key.substr(0, 63).c_str()));
}

TEST(HashTableTest, ClearSlotsLeavesItemsToTheCaller) {
    CHashTable table(8);
    table.InsertKey("a");
    CHashItem* item = table.Find("a");
    // The result counts the slots, 8, not the one item held. The item has to be fetched
    // beforehand, as the table can no longer reach it.
    EXPECT_EQ(table.ClearSlots(), 8);
    EXPECT_EQ(table.Find("a"), nullptr);
    delete item;
}

// Appends without walking the chain, so that a very long chain is quick to build.
class TailTable : public CHashTable {
public:
    TailTable() : CHashTable(1) {}
    // Ignores the key, so appended keys must be distinct. Removal does not update the stored end,
    // so the last item must stay while more are appended.
    CHashItem* FindChainEnd(int, const char*) const override { return m_tail; }
    void Append(const std::string& key) {
        auto* item = new CHashItem(key.c_str());
        ASSERT_TRUE(Insert(item));
        m_tail = item;
    }

private:
    CHashItem* m_tail = nullptr;
};

TEST(HashTableTest, AChainOf200000ItemsIsDeletedWithoutRecursion) {
    TailTable table;
    for (int i = 0; i < 200000; ++i)
        table.Append(std::to_string(i));
    EXPECT_NE(table.Find("199999"), nullptr);
    EXPECT_TRUE(table.Remove("100000"));
    EXPECT_NE(table.Find("100001"), nullptr);
    table.DeleteAll();
    EXPECT_EQ(table.Find("5"), nullptr);
}

} // namespace
