#include "kernel/EventMemory.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address checker must see every event made and freed on its own.
constexpr bool kUseChunks = false;
#else
constexpr bool kUseChunks = true;
#endif

constexpr std::size_t kGrain = 16;
// Larger events come from the heap.
constexpr std::size_t kLargestCarved = 256;
// Chunks are aligned to their size, so a block finds its chunk from its address.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
// Filled chunks a thread keeps for reuse (8 MB); older ones go back to the heap once empty.
constexpr std::size_t kChunksKept = 128;

// While a thread keeps a chunk its count starts this high, so releases cannot bring it to
// zero, and the keeping thread counts the blocks it carves and releases itself: only a block
// released on another thread costs an atomic operation.
constexpr std::size_t kKept = std::size_t{1} << (sizeof(std::size_t) * 8 - 2);

struct Carver;

struct alignas(kGrain) Chunk {
    explicit Chunk(const Carver* carver) : keeper(carver) {}

    // kKept less the blocks other threads released while a thread keeps the chunk; once it is
    // given up, the blocks carved and not yet released.
    std::atomic<std::size_t> references{kKept};
    // The carver of the thread that keeps the chunk; null once it is given up. Other threads
    // only compare it with their own carver, which it never is.
    std::atomic<const Carver*> keeper;
    // Bytes and blocks carved so far, the header included, and blocks the keeping thread
    // released itself; only the keeping thread touches them.
    std::size_t used = sizeof(Chunk);
    std::size_t carved = 0;
    std::size_t releasedByKeeper = 0;
};

Chunk* MakeChunk(const Carver* keeper) {
    return ::new (::operator new (kChunkBytes, std::align_val_t{kChunkBytes})) Chunk(keeper);
}

void Free(Chunk* chunk) {
    chunk->~Chunk();
    ::operator delete (chunk, std::align_val_t{kChunkBytes});
}

// The keeping thread gives the chunk up: the last of its blocks released frees it.
void Drop(Chunk* chunk) {
    chunk->keeper.store(nullptr, std::memory_order_relaxed);
    const std::size_t giveUp = kKept - (chunk->carved - chunk->releasedByKeeper);
    if (chunk->references.fetch_sub(giveUp, std::memory_order_acq_rel) == giveUp) {
        Free(chunk);
    }
}

bool IsEmpty(const Chunk* chunk) {
    return chunk->references.load(std::memory_order_acquire) ==
           kKept - (chunk->carved - chunk->releasedByKeeper);
}

// Only for an empty chunk, which no other thread touches any more.
void Restart(Chunk* chunk) {
    chunk->references.store(kKept, std::memory_order_relaxed);
    chunk->used = sizeof(Chunk);
    chunk->carved = 0;
    chunk->releasedByKeeper = 0;
}

void* Carve(Chunk* chunk, std::size_t bytes) {
    void* block = reinterpret_cast<char*>(chunk) + chunk->used;
    chunk->used += bytes;
    ++chunk->carved;
    return block;
}

// The chunks of one thread: the one being carved and, oldest first, the filled ones kept.
struct Carver {
    Chunk* current = nullptr;
    Chunk* kept[kChunksKept] = {};
    std::size_t first = 0;
    std::size_t count = 0;

    ~Carver();
    // Makes room for `bytes` in the current chunk.
    void Advance(std::size_t bytes);
};

// Set once the thread's carver is gone: events made after that (by objects destroyed late at
// exit) get a chunk of their own.
thread_local bool t_carverGone = false;
thread_local Carver t_carver;

Carver::~Carver() {
    if (current != nullptr) {
        Drop(current);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Drop(kept[(first + i) % kChunksKept]);
    }
    t_carverGone = true;
}

void Carver::Advance(std::size_t bytes) {
    if (current != nullptr && current->used + bytes <= kChunkBytes) {
        return;
    }
    if (current != nullptr && IsEmpty(current)) {
        Restart(current);
        return;
    }
    if (current != nullptr) {
        if (count == kChunksKept) {
            Drop(kept[first]);
            first = (first + 1) % kChunksKept;
            --count;
        }
        kept[(first + count) % kChunksKept] = current;
        ++count;
    }
    // Events go in about the order they came, so the oldest chunk is the one to empty first.
    if (count > 0 && IsEmpty(kept[first])) {
        current = kept[first];
        Restart(current);
        first = (first + 1) % kChunksKept;
        --count;
        return;
    }
    current = MakeChunk(this);
}

} // namespace

void* CEventMemory::Allocate(std::size_t size) {
    if (!kUseChunks || size > kLargestCarved) {
        return ::operator new(size);
    }
    const std::size_t bytes = size == 0 ? kGrain : (size + kGrain - 1) / kGrain * kGrain;
    if (t_carverGone) {
        Chunk* own = MakeChunk(nullptr);
        void* block = Carve(own, bytes);
        Drop(own);
        return block;
    }
    Carver& carver = t_carver;
    carver.Advance(bytes);
    return Carve(carver.current, bytes);
}

void CEventMemory::Release(void* block, std::size_t size) {
    if (!kUseChunks || size > kLargestCarved) {
        ::operator delete(block);
        return;
    }
    auto* chunk =
        reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1));
    if (chunk->keeper.load(std::memory_order_relaxed) == &t_carver) {
        ++chunk->releasedByKeeper;
        return;
    }
    if (chunk->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Free(chunk);
    }
}
