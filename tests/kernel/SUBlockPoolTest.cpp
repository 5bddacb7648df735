#include "BlockChurn.h"

#include "kernel/SUBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

const BlockAllocator kAllocator{&CSUBlockPool::Allocate, &CSUBlockPool::Release};

FilledBlock Make(std::size_t size, unsigned char fill) {
    return MakeFilled(kAllocator, size, fill);
}

} // namespace

// Blocks of every size (larger ones from the heap), most released in a random order while
// more are made, so freed blocks are handed out again and slabs fill: no block may overlap
// another that is alive, and every block is aligned for any record.
TEST(SUBlockPool, BlocksStayIntactWhileFreedOnesAreReused) {
    ChurnBlocks(kAllocator, 23, 5, 0, 16);
}

// Blocks made on one thread and freed on another are handed out again by the freeing thread,
// intact beside the blocks still alive.
TEST(SUBlockPool, BlocksFreedOnAnotherThreadServeThatThread) {
    std::vector<FilledBlock> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(Make(72, static_cast<unsigned char>(i)));
    }
    std::thread other([&made] {
        for (std::size_t i = 0; i < made.size(); i += 2) {
            CSUBlockPool::Release(made[i].at, made[i].size);
        }
        std::vector<FilledBlock> again;
        for (std::size_t i = 0; i < made.size(); i += 2) {
            again.push_back(Make(72, 0xAB));
        }
        for (std::size_t i = 1; i < made.size(); i += 2) {
            EXPECT_TRUE(Intact(made[i]));
        }
        for (const FilledBlock& block : again) {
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

// Threads that fill slabs at the same time, each writing its own blocks over several slabs:
// every thread is given slabs of its own, whether made ahead for it or mapped on the spot.
TEST(SUBlockPool, ThreadsFillingSlabsAtOnceKeepTheirBlocksApart) {
    constexpr int kThreads = 4;
    constexpr int kBlocks = 20000; // 480 bytes each: about five slabs a thread
    std::vector<std::vector<FilledBlock>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kBlocks; ++i) {
                made[t].push_back(Make(480, static_cast<unsigned char>(t * 50 + i % 50)));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::vector<FilledBlock>& blocks : made) {
        for (const FilledBlock& block : blocks) {
            EXPECT_TRUE(Intact(block));
            CSUBlockPool::Release(block.at, block.size);
        }
    }
}

// Blocks freed in a scattered order, as a workspace going frees them, are handed out again in
// address order once ordered, each once, and blocks of another size kept alive beside them stay
// intact. On a thread of its own, whose freed blocks are only these.
TEST(SUBlockPool, FreedBlocksOrderedAreTakenBackInAddressOrder) {
    std::thread([] {
        std::vector<FilledBlock> made;
        std::vector<FilledBlock> kept;
        for (int i = 0; i < 3000; ++i) {
            made.push_back(Make(48, static_cast<unsigned char>(i)));
            kept.push_back(Make(96, static_cast<unsigned char>(i)));
        }
        std::mt19937 random(7);
        std::shuffle(made.begin(), made.end(), random);
        std::vector<void*> freed;
        for (const FilledBlock& block : made) {
            CSUBlockPool::Release(block.at, block.size);
            freed.push_back(block.at);
        }
        CSUBlockPool::OrderFreeBlocks();
        std::vector<void*> again;
        for (std::size_t i = 0; i < freed.size(); ++i) {
            again.push_back(CSUBlockPool::Allocate(48));
        }
        // Blocks from the heap (under the address checker) come back where the heap wants.
        if (CSUBlockPool::kPooled) {
            EXPECT_TRUE(std::is_sorted(again.begin(), again.end(), std::less<>()));
            std::sort(freed.begin(), freed.end(), std::less<>());
            EXPECT_EQ(again, freed);
        }
        for (const FilledBlock& block : kept) {
            EXPECT_TRUE(Intact(block));
            CSUBlockPool::Release(block.at, block.size);
        }
        for (void* block : again) {
            CSUBlockPool::Release(block, 48);
        }
    }).join();
}
