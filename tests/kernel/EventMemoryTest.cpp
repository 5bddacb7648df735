#include "BlockChurn.h"

#include "kernel/EventMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace {

const BlockAllocator kAllocator{&CEventMemory::Allocate, &CEventMemory::Release};

FilledBlock Make(std::size_t size, unsigned char fill) {
    return MakeFilled(kAllocator, size, fill);
}

} // namespace

// Several chunks' worth of blocks of every size (larger ones from the heap), released in a
// random order while more are made, so chunks empty and are carved again: no block may
// overlap another that is still alive.
TEST(EventMemory, BlocksStayIntactWhileChunksAreReused) {
    ChurnBlocks(kAllocator, 17, 6, 1, 1);
}

// Blocks made on one thread may be released on another, in any order against the making.
TEST(EventMemory, BlocksMadeOnOneThreadMayBeReleasedOnAnother) {
    std::vector<FilledBlock> made;
    for (int i = 0; i < 50000; ++i) {
        made.push_back(Make(48, static_cast<unsigned char>(i)));
    }
    std::thread releaser([&made] {
        for (const FilledBlock& block : made) {
            CEventMemory::Release(block.at, block.size);
        }
    });
    std::vector<FilledBlock> more;
    for (int i = 0; i < 50000; ++i) {
        more.push_back(Make(48, static_cast<unsigned char>(i + 1)));
    }
    releaser.join();
    for (const FilledBlock& block : more) {
        EXPECT_TRUE(Intact(block));
        CEventMemory::Release(block.at, block.size);
    }
}
