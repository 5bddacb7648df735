#pragma once
// The pixels of a one-pixel line in drawing order, the end point excluded (so that joined
// lines touch each pixel once).

#include <cstdlib>

namespace platform::gdi {

// Calls plot(i, x, y) for the i-th pixel of the line.
template <class Plot> void ForEachLinePixel(int x0, int y0, int x1, int y1, Plot&& plot) {
    int dx = std::abs(x1 - x0);
    int dy = std::abs(y1 - y0);
    int sx = x1 > x0 ? 1 : -1;
    int sy = y1 > y0 ? 1 : -1;
    int x = x0;
    int y = y0;
    if (dx > dy) {
        // Error term of the major axis, with the tie rounding toward the start point.
        int error = dx / 2;
        for (int i = 0; i < dx; ++i) {
            plot(i, x, y);
            x += sx;
            error -= dy;
            if (error < 0) {
                error += dx;
                y += sy;
            }
        }
    } else {
        int error = dy / 2;
        for (int i = 0; i < dy; ++i) {
            plot(i, x, y);
            y += sy;
            error -= dx;
            if (error < 0) {
                error += dy;
                x += sx;
            }
        }
    }
}

// Calls run(y, x0, x1) for each horizontal run [x0, x1) of the pixels for which on(i) holds.
template <class Run, class On> void WalkLine(int x0, int y0, int x1, int y1, Run&& run, On&& on) {
    int runStart = 0, runEnd = 0, runY = 0;
    bool open = false;
    ForEachLinePixel(x0, y0, x1, y1, [&](int i, int x, int y) {
        if (!on(i)) {
            if (open)
                run(runY, runStart, runEnd);
            open = false;
            return;
        }
        if (open && runY == y && x == runEnd) {
            ++runEnd;
        } else if (open && runY == y && x == runStart - 1) {
            runStart = x;
        } else {
            if (open)
                run(runY, runStart, runEnd);
            open = true;
            runY = y;
            runStart = x;
            runEnd = x + 1;
        }
    });
    if (open)
        run(runY, runStart, runEnd);
}

} // namespace platform::gdi
