/*
 * Orders two doubles with a tolerance; a NaN operand gives 0.
 */
#include "kernel/CompareDoubles.h"

int CompareDoubles(double a, double b, double eps) {
    if (a - b > eps) {
        return 1;
    }
    if (b - a > eps) {
        return -1;
    }
    return 0;
}
