#pragma once
// The pixels of a one-pixel line in drawing order, the end point excluded (so that joined
// lines touch each pixel once), collected into horizontal runs.

#include <cstdlib>

namespace platform::gdi {

// Calls run(y, x0, x1) for each horizontal run [x0, x1) and reports each pixel's position
// along the line through `step(index)` first; a run is cut where step returns false.
template <class Run, class Step>
void WalkLine(int x0, int y0, int x1, int y1, Run&& run, Step&& step) {
    int dx = std::abs(x1 - x0);
    int dy = std::abs(y1 - y0);
    int sx = x1 > x0 ? 1 : -1;
    int sy = y1 > y0 ? 1 : -1;
    int count = dx > dy ? dx : dy;
    int x = x0;
    int y = y0;
    int runStart = 0, runEnd = 0, runY = 0;
    bool open = false;
    auto flush = [&]() {
        if (open)
            run(runY, runStart, runEnd);
        open = false;
    };
    // Error terms of the major axis, with the tie rounding toward the start point.
    int error = (dx > dy ? dx : dy) / 2;
    for (int i = 0; i < count; ++i) {
        if (step(i)) {
            if (open && runY == y && x == runEnd) {
                ++runEnd;
            } else if (open && runY == y && x == runStart - 1) {
                runStart = x;
            } else {
                flush();
                open = true;
                runY = y;
                runStart = x;
                runEnd = x + 1;
            }
        } else {
            flush();
        }
        if (dx > dy) {
            x += sx;
            error -= dy;
            if (error < 0) {
                error += dx;
                y += sy;
            }
        } else {
            y += sy;
            error -= dx;
            if (error < 0) {
                error += dy;
                x += sx;
            }
        }
    }
    flush();
}

} // namespace platform::gdi
