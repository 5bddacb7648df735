// The grid's list of rows kept around a gap: runs of inserts and removals at neighbouring places
// and jumps between far places, against a plain list doing the same.

#include "grid/KTGridRowList.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace {

CKTGridCrossRow* Row(std::size_t n) {
    return reinterpret_cast<CKTGridCrossRow*>(n * 16 + 16);
}

std::vector<CKTGridCrossRow*> Listed(const CKTGridRowList& rows) {
    std::vector<CKTGridCrossRow*> listed;
    rows.ForEach([&listed](CKTGridCrossRow* row) { listed.push_back(row); });
    return listed;
}

} // namespace

TEST(KTGridRowList, RunsAndJumpsOfInsertsAndRemovalsKeepTheOrderOfAPlainList) {
    std::mt19937 random(11);
    CKTGridRowList rows;
    std::vector<CKTGridCrossRow*> plain;
    std::size_t made = 0;
    std::size_t place = 0;
    for (int step = 0; step < 4000; ++step) {
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n)(random);
        };
        // Mostly next to the last place, as a phase's rows go or come back; at times far off.
        if (pick(9) == 0) {
            place = pick(plain.size());
        }
        place = std::min(place, plain.size());
        switch (pick(3)) {
        case 0:
        case 1:
            rows.insert(place, Row(made));
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(place), Row(made));
            ++made;
            place += pick(1);
            break;
        case 2:
            if (place < plain.size()) {
                rows.erase(place);
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(place));
                place -= place > 0 ? pick(1) : 0;
            }
            break;
        default:
            rows.push_back(Row(made));
            plain.push_back(Row(made++));
            break;
        }
        ASSERT_EQ(rows.size(), plain.size()) << "step " << step;
        if (!plain.empty()) {
            const std::size_t probe = pick(plain.size() - 1);
            ASSERT_EQ(rows[probe], plain[probe]) << "step " << step;
        }
    }
    EXPECT_EQ(Listed(rows), plain);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(rows.at(i), plain[i]);
    }
    EXPECT_THROW(rows.at(plain.size()), std::out_of_range);
    rows[0] = Row(made);
    EXPECT_EQ(rows.at(0), Row(made));
    rows.clear();
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(Listed(rows).empty());
}
