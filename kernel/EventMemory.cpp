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

struct alignas(kGrain) Chunk {
    // The blocks carved and not yet released, plus one while a thread keeps the chunk.
    std::atomic<std::size_t> references{1};
    // Bytes carved so far, the header included; only the keeping thread touches it.
    std::size_t used = sizeof(Chunk);
};

Chunk* MakeChunk() {
    return ::new (::operator new (kChunkBytes, std::align_val_t{kChunkBytes})) Chunk;
}

void Drop(Chunk* chunk) {
    if (chunk->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~Chunk();
        ::operator delete (chunk, std::align_val_t{kChunkBytes});
    }
}

bool IsEmpty(const Chunk* chunk) {
    return chunk->references.load(std::memory_order_acquire) == 1;
}

void* Carve(Chunk* chunk, std::size_t bytes) {
    void* block = reinterpret_cast<char*>(chunk) + chunk->used;
    chunk->used += bytes;
    chunk->references.fetch_add(1, std::memory_order_relaxed);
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
        current->used = sizeof(Chunk);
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
        current->used = sizeof(Chunk);
        first = (first + 1) % kChunksKept;
        --count;
        return;
    }
    current = MakeChunk();
}

} // namespace

void* CEventMemory::Allocate(std::size_t size) {
    if (!kUseChunks || size > kLargestCarved) {
        return ::operator new(size);
    }
    const std::size_t bytes = size == 0 ? kGrain : (size + kGrain - 1) / kGrain * kGrain;
    if (t_carverGone) {
        Chunk* own = MakeChunk();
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
    Drop(reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1)));
}
