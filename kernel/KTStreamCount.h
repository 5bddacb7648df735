#pragma once
// Counts read from a kernel stream are checked against the bytes left before anything is
// allocated or looped over for them: a damaged or hostile stream cannot make a reader run long
// or take much memory.

#include "kernel/KTKernelStreamRead.h"

#include <cstdint>

// A reference on the wire: the object id as a 32-bit integer.
inline constexpr std::uint64_t kStreamReferenceBytes = 4;

// Reads a count of items that take at least `itemBytes` each. A negative count, or one the
// bytes left cannot hold, fails the stream; a failed read answers false with a count of 0.
bool KTReadCount(IKTKernelStreamRead& stream, std::uint64_t itemBytes, LONG& count);

// Streams of version 1 or lower carry a list of references in the records of the resource,
// assignment, project, calendar and link managers, which the managers rebuild themselves: reads
// it and drops it. Later versions carry nothing there, so nothing is read.
void KTReadOldManagerList(IKTKernelStreamRead& stream);
