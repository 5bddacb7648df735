#pragma once

// 1 when a exceeds b by more than eps, -1 when b exceeds a by more than eps, else 0: the
// kernel's one rule for "changed" and "greater than zero" on scheduled numbers.
// Inline: the recalculation compares every value it writes.
inline int CompareDoubles(double a, double b, double eps) {
    if (a - b > eps) {
        return 1;
    }
    if (b - a > eps) {
        return -1;
    }
    return 0;
}
