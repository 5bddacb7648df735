#include "kernel/SUBlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kGrain = 16;
// Larger blocks come from the heap.
constexpr std::size_t kLargestPooled = 512;
constexpr std::size_t kClasses = kLargestPooled / kGrain;
// Slabs are mapped from the system, not taken from the heap: held for good, they would split
// the heap's free space, and the heap would give memory back and fault it in again around them.
// Each is one large page, aligned to it and marked for it: a load, or the first edit after it
// that moves every task, fills slabs by the dozen, and on virtual machines a fault for each of
// their small pages costs more than everything written into them.
constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

// A slab's memory, at an address that is a multiple of its size; null when none is left.
void* MapSlab() {
    // Twice the size, then the ends outside the aligned middle go back.
    void* mapped =
        mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (begin + kSlabBytes - 1) & ~(kSlabBytes - 1);
    if (aligned > begin) {
        munmap(mapped, aligned - begin);
    }
    const std::uintptr_t end = begin + 2 * kSlabBytes;
    if (end > aligned + kSlabBytes) {
        munmap(reinterpret_cast<void*>(aligned + kSlabBytes), end - aligned - kSlabBytes);
    }
    auto* slab = reinterpret_cast<void*>(aligned);
    madvise(slab, kSlabBytes, MADV_HUGEPAGE);
    return slab;
}

// Maps slabs and faults them in on a thread of its own, ahead of their use. Zeroing a large page
// is most of what a slab costs its first write, and a load, or a whole-plan edit making the
// second records of the tasks it moves, fills a slab every few milliseconds. A carver takes a
// slab this thread has finished with, or maps one itself when none is ready: no slab is ever
// touched by both. Mapping here too keeps the carver's thread from waiting for the system's
// lock on the process's mappings while a slab is filled.
class SlabFiller {
public:
    // A mapped slab, faulted in; null when none is ready.
    static void* Take() {
        // Never destroyed: its thread waits on it until the process ends.
        static SlabFiller* const filler = new SlabFiller();
        void* slab = nullptr;
        {
            const std::lock_guard<std::mutex> lock(filler->m_mutex);
            ++filler->m_takes;
            if (!filler->m_ready.empty()) {
                slab = filler->m_ready.back();
                filler->m_ready.pop_back();
            }
        }
        filler->m_wake.notify_one();
        return slab;
    }

private:
    // A slab or two ahead: enough to keep up with a load, and little held by a process that
    // never needs it.
    static constexpr std::size_t kReady = 2;

    SlabFiller() {
        m_ready.reserve(kReady);
        // Without the thread no slab is ever ready, and carvers map their own.
        try {
            std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
        }
    }

    [[noreturn]] void Run() {
        // The takes counted when mapping last failed: short of memory, the thread tries again
        // only once a carver has come for a slab since.
        std::uint64_t failedAt = ~std::uint64_t{0};
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_ready.size() < kReady && m_takes != failedAt; });
                failedAt = ~std::uint64_t{0};
            }
            void* slab = MapSlab();
            if (slab == nullptr) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                failedAt = m_takes;
                continue;
            }
            // A write to each small page faults it in, or the large page holding them all.
            for (std::size_t page = 0; page < kSlabBytes; page += 4096) {
                static_cast<volatile char*>(slab)[page] = 0;
            }
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ready.push_back(slab);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<void*> m_ready;
    std::uint64_t m_takes = 0;
};

struct FreeBlock {
    FreeBlock* next;
};

// Every slab made, so that they stay reachable after the thread that carved them ends.
struct alignas(kGrain) Slab {
    Slab* older;
};
std::atomic<Slab*> g_slabs{nullptr};

// Plain data, so that reaching it costs no check whether the thread set it up yet.
struct Lists {
    FreeBlock* free[kClasses];
    char* next;
    char* end;
};
thread_local Lists t_lists{};

void* Carve(Lists& lists, std::size_t bytes) {
    if (static_cast<std::size_t>(lists.end - lists.next) < bytes) {
        void* mapped = SlabFiller::Take();
        if (mapped == nullptr) {
            mapped = MapSlab();
        }
        if (mapped == nullptr) {
            throw std::bad_alloc();
        }
        auto* slab = static_cast<Slab*>(mapped);
        slab->older = g_slabs.load(std::memory_order_relaxed);
        while (!g_slabs.compare_exchange_weak(slab->older, slab, std::memory_order_release,
                                              std::memory_order_relaxed)) {
        }
        lists.next = reinterpret_cast<char*>(slab + 1);
        lists.end = reinterpret_cast<char*>(slab) + kSlabBytes;
    }
    void* block = lists.next;
    lists.next += bytes;
    return block;
}

} // namespace

void* CSUBlockPool::Allocate(std::size_t size) {
    if (!CSUBlockPool::kPooled || size > kLargestPooled) {
        return ::operator new(size);
    }
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    Lists& lists = t_lists;
    if (FreeBlock* block = lists.free[index]) {
        lists.free[index] = block->next;
        return block;
    }
    return Carve(lists, (index + 1) * kGrain);
}

void CSUBlockPool::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!CSUBlockPool::kPooled || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    Lists& lists = t_lists;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[index];
    lists.free[index] = freed;
}

void CSUBlockPool::OrderFreeBlocks() noexcept {
    Lists& lists = t_lists;
    std::vector<FreeBlock*> blocks;
    for (FreeBlock*& head : lists.free) {
        // Short of memory for the list, the blocks stay as they are: the order only speeds up.
        try {
            blocks.clear();
            for (FreeBlock* block = head; block != nullptr; block = block->next) {
                blocks.push_back(block);
            }
        } catch (const std::bad_alloc&) {
            return;
        }
        std::sort(blocks.begin(), blocks.end(), std::less<>());
        head = nullptr;
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
            (*block)->next = head;
            head = *block;
        }
    }
}
