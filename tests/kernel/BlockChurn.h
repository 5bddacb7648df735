#pragma once
// What the tests of the small-block allocators share: blocks filled with one byte each, made
// and released in a random order, must never overlap a block still alive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

struct BlockAllocator {
    void* (*allocate)(std::size_t size);
    void (*release)(void* block, std::size_t size);
};

struct FilledBlock {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
};

inline FilledBlock MakeFilled(const BlockAllocator& allocator, std::size_t size,
                              unsigned char fill) {
    auto* at = static_cast<unsigned char*>(allocator.allocate(size));
    std::memset(at, fill, size);
    return {at, size, fill};
}

inline bool Intact(const FilledBlock& block) {
    return std::all_of(block.at, block.at + block.size,
                       [&](unsigned char byte) { return byte == block.fill; });
}

// Each round makes 20,000 blocks of `smallest` to `smallest + 299` bytes, each aligned to
// `alignment`, then releases three quarters of all alive in a random order; every block
// released, and every one left at the end, must still hold its fill.
inline void ChurnBlocks(const BlockAllocator& allocator, unsigned seed, int rounds,
                        std::size_t smallest, std::size_t alignment) {
    std::mt19937 random(seed);
    std::vector<FilledBlock> alive;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 20000; ++i) {
            const std::size_t size = smallest + random() % 300;
            alive.push_back(MakeFilled(allocator, size, static_cast<unsigned char>(random())));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(alive.back().at) % alignment, 0u) << size;
        }
        std::shuffle(alive.begin(), alive.end(), random);
        const std::size_t keep = alive.size() / 4;
        for (std::size_t i = keep; i < alive.size(); ++i) {
            ASSERT_TRUE(Intact(alive[i])) << "round " << round;
            allocator.release(alive[i].at, alive[i].size);
        }
        alive.resize(keep);
    }
    for (const FilledBlock& block : alive) {
        EXPECT_TRUE(Intact(block));
        allocator.release(block.at, block.size);
    }
}
