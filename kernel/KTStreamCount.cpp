/*
 * Reads item counts from a kernel stream and skips the id lists in old manager records.
 */
#include "kernel/KTStreamCount.h"

namespace {

// The last stream version whose manager records carry a list.
constexpr LONG kLastVersionWithManagerLists = 1;

} // namespace

bool KTReadCount(IKTKernelStreamRead& stream, std::uint64_t itemBytes, LONG& count) {
    if (!stream.ReadLong(count)) {
        return false;
    }
    // Dividing avoids the overflow a product could have; with 10 bytes left and 4-byte items, a
    // count of 2 passes and 3 fails.
    if (count < 0 || static_cast<std::uint64_t>(count) > stream.GetBytesLeft() / itemBytes) {
        count = 0;
        stream.SetFailed();
        return false;
    }
    return true;
}

void KTReadOldManagerList(IKTKernelStreamRead& stream) {
    if (stream.GetVersion() > kLastVersionWithManagerLists) {
        return;
    }
    LONG count = 0;
    // A failed read leaves 0, so the loop is skipped.
    KTReadCount(stream, kStreamReferenceBytes, count);
    for (LONG i = 0; i < count; ++i) {
        LONG id = 0;
        stream.ReadLong(id);
    }
}
