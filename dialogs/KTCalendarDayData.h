#pragma once
// One day's working time in the calendar dialog: working or not, and up to five shifts as
// fractions of a day.

#include <array>
#include <cmath>
#include <utility>

struct CKTCalendarDayData {
    static constexpr int kMaxShifts = 5;

    bool working = false;
    int count = 0;
    std::array<std::pair<double, double>, kMaxShifts> shifts{};

    // Shifts within 1e-6 of each other count as equal.
    bool operator==(const CKTCalendarDayData& other) const {
        if (working != other.working || count != other.count)
            return false;
        for (int index = 0; index < count; ++index) {
            const auto& a = shifts[static_cast<std::size_t>(index)];
            const auto& b = other.shifts[static_cast<std::size_t>(index)];
            if (std::fabs(a.first - b.first) > 1e-6 || std::fabs(a.second - b.second) > 1e-6)
                return false;
        }
        return true;
    }
};
