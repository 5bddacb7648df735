#pragma once
// Opening a large workspace allocates its whole object graph at once. A fresh process pays a
// page fault for every new page it touches, and on virtual machines each fault is costly; the
// heap's first stretch is therefore reserved at start-up and marked for large pages, so the
// kernel fills it in 2 MB steps instead of 4 KB ones. Nothing is touched until it is used.

#include <cstddef>

// Room for the program and an empty workspace with its views.
constexpr std::size_t kLargePageHeapBaseBytes = std::size_t{64} << 20;
// What a workspace takes in memory, opened and shown, for each byte of its file: 13 to 16
// at 20,000 and at 100,000 tasks.
constexpr std::size_t kLargePageHeapBytesPerFileByte = 16;
// No start reserves more than this, whatever the files it is given (the C library takes the
// size as an int).
constexpr std::size_t kLargePageHeapMostBytes = std::size_t{1} << 30;

// The reserve of a start with these arguments: the base, and room for each argument that
// names a file to open, so that the workspace it holds is made in large pages whatever its
// size.
std::size_t LargePageHeapBytesFor(int argc, char** argv);

// Reserves `bytes` at the low end of the main heap and advises the kernel to back them with
// large pages; freed memory below that size stays with the process instead of going back to
// the system. Does nothing where the heap or the kernel do not allow it.
void ReserveLargePageHeap(std::size_t bytes);
