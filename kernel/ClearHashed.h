#pragma once

#include <cstddef>

// Empties a hashed set or map that is filled and emptied over and over. Clearing sweeps every
// bucket, so one that once held a large plan is replaced by a fresh one; a small one keeps its
// buckets, which spares allocating them again at the next fill.
template <class Hashed> void ClearHashed(Hashed& hashed) {
    constexpr std::size_t kKeptBuckets = 256;
    if (hashed.bucket_count() > kKeptBuckets) {
        hashed = Hashed();
    } else {
        hashed.clear();
    }
}
