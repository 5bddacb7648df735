#pragma once
// Memory for bus events. A flush that reschedules a large plan makes and destroys events by the
// hundred thousand, two for each change (the kernel's and the client's copy), and destroys them
// in about the order it made them. The heap hands such blocks out from all over memory, so
// every event made waits for memory; here small events are carved one after the other out of
// large chunks, and a chunk is used again once every event carved from it is gone.

#include <cstddef>

class CEventMemory {
public:
    static void* Allocate(std::size_t size);
    // `size` is the one asked of Allocate. Any thread may release a block.
    static void Release(void* block, std::size_t size);
};
