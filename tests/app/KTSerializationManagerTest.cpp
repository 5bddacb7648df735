/*
 * Checks how CKTSerializatonManager writes, reads and pastes a container of little-endian 32-bit
 * words: a magic, a version, an item count, then each item's id followed by that item's own data.
 * The fixture registers three small items with one manager through their constructor, and they
 * note end and paste calls in a log they share. Tests run hand-built word lists through a memory
 * archive and compare bytes, values, results and the order of the log.
 */
#include "DocumentFixture.h"

#include "kernel/KTCopyPastObjectManager.h"

#include <gmock/gmock.h>

#include <memory>

namespace apptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An item holding one 32-bit value, logging what the manager calls.
class CLoggingItem : public IKTSerializationItem {
public:
    CLoggingItem(IKTSerializationManager* manager, LONG id, std::vector<std::string>& log)
        : IKTSerializationItem(manager), m_id(id), m_log(&log) {}

    void Serialize(IKTSerializationStream& stream) override {
        if (stream.IsStoring()) {
            stream.WriteInt32(value);
        } else {
            stream.ReadInt32(&value);
        }
    }
    void EndSerialize(IKTSerializationStream&) override {
        m_log->push_back("end " + std::to_string(m_id));
    }
    // Takes nothing from the stream, so the ids in the paste test follow one another with no data
    // between them.
    bool Paste(IKTSerializationStream&, const PasteTarget&) override {
        m_log->push_back("paste " + std::to_string(m_id));
        return true;
    }
    LONG GetId() const override { return m_id; }

    LONG value = 0;

private:
    LONG m_id;
    std::vector<std::string>* m_log;
};

// Lays each value out low byte first, whatever the host's byte order: 0x37898563 becomes 63 85 89
// 37.
Bytes Le(std::initializer_list<std::uint32_t> values) {
    Bytes bytes;
    for (std::uint32_t value : values) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    return bytes;
}

class KTSerializationManagerTest : public ::testing::Test {
protected:
    KTSerializationManagerTest() {
        // Registered out of order: the file order is by id.
        items.push_back(std::make_unique<CLoggingItem>(&manager, 90, log));
        items.push_back(std::make_unique<CLoggingItem>(&manager, 30, log));
        items.push_back(std::make_unique<CLoggingItem>(&manager, 60, log));
    }

    bool Load(Bytes bytes) {
        Archive archive(bytes.data(), bytes.size(), Archive::kLoading);
        CKTSerializationStream_Arch stream(&archive);
        return manager.Serialize(stream);
    }

    // Members are destroyed in reverse order, so the items go first, while the manager they
    // registered with and the log they point to still exist.
    CKTSerializatonManager manager;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<CLoggingItem>> items;
};

TEST_F(KTSerializationManagerTest, WritesItemsInAscendingIdAndEndsTheKernelItemLast) {
    items[0]->value = 9;
    items[1]->value = 3;
    items[2]->value = 6;
    Archive archive(nullptr, 0, Archive::kStoring);
    CKTSerializationStream_Arch stream(&archive);
    ASSERT_TRUE(manager.Serialize(stream));
    const BYTE* block = nullptr;
    std::size_t size = 0;
    archive.GetMemoryBlock(block, size);
    // Nine words: magic, version 1, count 3, then the pairs 30 and 3, 60 and 6, 90 and 9. The end
    // calls run the other way, from 90 down to 30.
    EXPECT_EQ(Bytes(block, block + size), Le({0x37898563, 1, 3, 30, 3, 60, 6, 90, 9}));
    EXPECT_THAT(log, ElementsAre("end 90", "end 60", "end 30"));
}

TEST_F(KTSerializationManagerTest, ReadsItemsInAnyOrderAndKeepsThoseNotInTheFile) {
    items[0]->value = 77;
    // The data gives version 5 and two items, 60 before 30; item 90 is absent and keeps its 77.
    EXPECT_TRUE(Load(Le({0x37898563, 5, 2, 60, 6, 30, 3})));
    EXPECT_EQ(items[1]->value, 3);
    EXPECT_EQ(items[2]->value, 6);
    EXPECT_EQ(items[0]->value, 77);
    EXPECT_EQ(manager.GetReadVersion(), 5);
}

TEST_F(KTSerializationManagerTest, DamagedContainersFailWithoutEndingAnyItem) {
    const Bytes cases[] = {
        Le({0x37898564, 1, 1, 30, 3}),        // magic
        Le({0x37898563, 1, 1, 31, 3}),        // unknown id
        Le({0x37898563, 1, 2, 30, 3, 30, 4}), // an item twice
        Le({0x37898563, 1, 3, 30, 3}),        // fewer items than counted
        Le({0x37898563, 1, 1, 30}),           // an item cut short
        Le({0x37898563, 1}),                  // no count
    };
    // All six loads share one log, so a single end call from any of them would fail the check
    // after the loop.
    for (const Bytes& bytes : cases) {
        EXPECT_FALSE(Load(bytes));
    }
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(KTSerializationManagerTest, ClipboardDataPastesOnlyWhenItsMagicMatches) {
    auto paste = [this](Bytes bytes) {
        Archive archive(bytes.data(), bytes.size(), Archive::kLoading);
        CKTSerializationStream_Arch stream(&archive);
        return manager.Paste(stream, PasteTarget{});
    };
    // A foreign magic is no error: the call succeeds and pastes nothing. With the right magic, the
    // unknown id 45 fails, and so does a count of 2 with one id present.
    EXPECT_TRUE(paste(Le({0x12345678, 1, 3, 30, 60, 90})));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(paste(Le({0x37898563, 1, 3, 30, 60, 90})));
    EXPECT_THAT(log, ElementsAre("paste 30", "paste 60", "paste 90"));
    EXPECT_FALSE(paste(Le({0x37898563, 1, 1, 45})));
    EXPECT_FALSE(paste(Le({0x37898563, 1, 2, 30})));
}

TEST_F(KTSerializationManagerTest, ItemsAndManagerMayGoInEitherOrder) {
    // An item destroyed first leaves the manager's lookup; a manager destroyed first clears the
    // pointer its item holds.
    items[1].reset();
    EXPECT_EQ(manager.FindItem(30), nullptr);
    EXPECT_EQ(manager.FindItem(60), items[2].get());
    auto other = std::make_unique<CKTSerializatonManager>();
    auto orphan = std::make_unique<CLoggingItem>(other.get(), 120, log);
    other.reset();
    EXPECT_EQ(orphan->GetManager(), nullptr);
}

} // namespace
} // namespace apptest
