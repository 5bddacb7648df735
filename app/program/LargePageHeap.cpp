#include "app/program/LargePageHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

constexpr std::uintptr_t kLargePage = 2u << 20;
// The C library's own ceiling for its adaptive threshold: blocks below it come from the heap.
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kDefaultMappedBlocks = 65536;

} // namespace

std::size_t LargePageHeapBytesFor(int argc, char** argv) {
    std::size_t bytes = kLargePageHeapBaseBytes;
    for (int i = 1; i < argc; ++i) {
        struct stat file {};
        if (argv[i] != nullptr && stat(argv[i], &file) == 0 && S_ISREG(file.st_mode))
            bytes += std::min(static_cast<std::size_t>(file.st_size), kLargePageHeapMostBytes) *
                     kLargePageHeapBytesPerFileByte;
    }
    return std::min(bytes, kLargePageHeapMostBytes);
}

void ReserveLargePageHeap(std::size_t bytes) {
    // One arena for every thread: a workspace read on a thread of its own is then made in the
    // reserve too, not in an arena of that thread's in small pages, which doubles the read.
    mallopt(M_ARENA_MAX, 1);
    // Fixing the trim threshold keeps the reserve from going back to the system when the
    // block below is freed; it also fixes the mapping threshold, set to where it would adapt.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + kLargePage));
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    // One block grown from the heap's end (not mapped apart), then handed back whole: it
    // becomes the heap's free top, from which the next allocations are cut.
    mallopt(M_MMAP_MAX, 0);
    void* block = std::malloc(bytes);
    mallopt(M_MMAP_MAX, kDefaultMappedBlocks);
    if (block == nullptr)
        return;
    const auto begin =
        (reinterpret_cast<std::uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kLargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
}
