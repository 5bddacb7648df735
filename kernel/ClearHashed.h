#pragma once

#include <cstddef>

// Empties a hashed set or map that is filled and emptied over and over. Clearing sweeps every
// bucket, even of an empty one, so an empty one is left alone and one that grew large is
// replaced by a fresh one; a small one keeps its buckets, which spares allocating them again
// at the next fill.
template <class Hashed> void ClearHashed(Hashed& hashed) {
    constexpr std::size_t kKeptBuckets = 64;
    if (hashed.empty()) {
        return;
    }
    if (hashed.bucket_count() > kKeptBuckets) {
        hashed = Hashed();
    } else {
        hashed.clear();
    }
}
