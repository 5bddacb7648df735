#pragma once
// One tick of a ruler tier: its date, its x measured from the timescale's origin and its label.
// A tier's ticks form a vector in date order.

#include <string>

struct CKTTimeScaleTick {
    double date = 0.0;
    double x = 0.0;
    std::wstring label;
};
