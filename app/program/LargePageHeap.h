#pragma once
// Opening a large workspace allocates its whole object graph at once. A fresh process pays a
// page fault for every new page it touches, and on virtual machines each fault is costly; the
// heap's first stretch is therefore reserved at start-up and marked for large pages, so the
// kernel fills it in 2 MB steps instead of 4 KB ones. Nothing is touched until it is used.

#include <cstddef>

// Room for a large workspace and its views before the heap grows past the large-page stretch.
constexpr std::size_t kLargePageHeapBytes = std::size_t{256} << 20;

// Reserves `bytes` at the low end of the main heap and advises the kernel to back them with
// large pages; freed memory below that size stays with the process instead of going back to
// the system. Does nothing where the heap or the kernel do not allow it.
void ReserveLargePageHeap(std::size_t bytes);
