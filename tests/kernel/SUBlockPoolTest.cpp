#include "kernel/SUBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    auto* at = static_cast<unsigned char*>(CSUBlockPool::Allocate(size));
    std::memset(at, fill, size);
    return {at, size, fill};
}

bool Intact(const Block& block) {
    return std::all_of(block.at, block.at + block.size,
                       [&](unsigned char byte) { return byte == block.fill; });
}

} // namespace

// Blocks of every size (larger ones from the heap), most released in a random order while
// more are made, so freed blocks are handed out again and slabs fill: no block may overlap
// another that is alive, and every block is aligned for any record.
TEST(SUBlockPool, BlocksStayIntactWhileFreedOnesAreReused) {
    std::mt19937 random(23);
    std::vector<Block> alive;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20000; ++i) {
            const std::size_t size = random() % 300;
            alive.push_back(Make(size, static_cast<unsigned char>(random())));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(alive.back().at) % 16, 0u) << size;
        }
        std::shuffle(alive.begin(), alive.end(), random);
        const std::size_t keep = alive.size() / 4;
        for (std::size_t i = keep; i < alive.size(); ++i) {
            ASSERT_TRUE(Intact(alive[i])) << "round " << round;
            CSUBlockPool::Release(alive[i].at, alive[i].size);
        }
        alive.resize(keep);
    }
    for (const Block& block : alive) {
        EXPECT_TRUE(Intact(block));
        CSUBlockPool::Release(block.at, block.size);
    }
}

// Blocks made on one thread and freed on another are handed out again by the freeing thread,
// intact beside the blocks still alive.
TEST(SUBlockPool, BlocksFreedOnAnotherThreadServeThatThread) {
    std::vector<Block> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(Make(72, static_cast<unsigned char>(i)));
    }
    std::thread other([&made] {
        for (std::size_t i = 0; i < made.size(); i += 2) {
            CSUBlockPool::Release(made[i].at, made[i].size);
        }
        std::vector<Block> again;
        for (std::size_t i = 0; i < made.size(); i += 2) {
            again.push_back(Make(72, 0xAB));
        }
        for (std::size_t i = 1; i < made.size(); i += 2) {
            EXPECT_TRUE(Intact(made[i]));
        }
        for (const Block& block : again) {
            EXPECT_TRUE(Intact(block));
            CSUBlockPool::Release(block.at, block.size);
        }
    });
    other.join();
    for (std::size_t i = 1; i < made.size(); i += 2) {
        EXPECT_TRUE(Intact(made[i]));
        CSUBlockPool::Release(made[i].at, made[i].size);
    }
}
