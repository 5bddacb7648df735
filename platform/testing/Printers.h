/*
 * GoogleTest calls PrintTo when an assertion fails, so these values show as readable numbers; a
 * rectangle prints its four edges, not its width and height.
 */
#pragma once
// How test failures show the window system's values.

#include "platform/base/Rect.h"

#include <ostream>

inline void PrintTo(const CRect& rect, std::ostream* os) {
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

inline void PrintTo(const CPoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const CSize& size, std::ostream* os) {
    *os << size.cx << " x " << size.cy;
}
