#include "kernel/EventMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
};

Block Make(std::size_t size, unsigned char fill) {
    auto* at = static_cast<unsigned char*>(CEventMemory::Allocate(size));
    std::memset(at, fill, size);
    return {at, size, fill};
}

bool Intact(const Block& block) {
    for (std::size_t i = 0; i < block.size; ++i) {
        if (block.at[i] != block.fill) {
            return false;
        }
    }
    return true;
}

} // namespace

// Several chunks' worth of blocks of every size (larger ones from the heap), released in a
// random order while more are made, so chunks empty and are carved again: no block may
// overlap another that is still alive.
TEST(EventMemory, BlocksStayIntactWhileChunksAreReused) {
    std::mt19937 random(17);
    std::vector<Block> alive;
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 20000; ++i) {
            const std::size_t size = 1 + random() % 300;
            alive.push_back(Make(size, static_cast<unsigned char>(random())));
        }
        std::shuffle(alive.begin(), alive.end(), random);
        const std::size_t keep = alive.size() / 4;
        for (std::size_t i = keep; i < alive.size(); ++i) {
            ASSERT_TRUE(Intact(alive[i])) << "round " << round;
            CEventMemory::Release(alive[i].at, alive[i].size);
        }
        alive.resize(keep);
    }
    for (const Block& block : alive) {
        EXPECT_TRUE(Intact(block));
        CEventMemory::Release(block.at, block.size);
    }
}

// Blocks made on one thread may be released on another, in any order against the making.
TEST(EventMemory, BlocksMadeOnOneThreadMayBeReleasedOnAnother) {
    std::vector<Block> made;
    for (int i = 0; i < 50000; ++i) {
        made.push_back(Make(48, static_cast<unsigned char>(i)));
    }
    std::thread releaser([&made] {
        for (const Block& block : made) {
            CEventMemory::Release(block.at, block.size);
        }
    });
    std::vector<Block> more;
    for (int i = 0; i < 50000; ++i) {
        more.push_back(Make(48, static_cast<unsigned char>(i + 1)));
    }
    releaser.join();
    for (const Block& block : more) {
        EXPECT_TRUE(Intact(block));
        CEventMemory::Release(block.at, block.size);
    }
}
