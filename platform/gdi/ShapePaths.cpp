/*
 * Adds ellipses, rounded rectangles and polygons to the current path of a Cairo context, leaving
 * filling or stroking to the caller. RegionOfPath goes one step further: it fills a path supplied
 * by a callback on a temporary mask and turns the covered runs of each row into a Region.
 */
#include "platform/gdi/ShapePaths.h"

#include "platform/gdi/Region.h"

#include <cmath>
#include <vector>

namespace platform::gdi {

void EllipsePath(cairo_t* cr, double left, double top, double right, double bottom) {
    double rx = (right - left) / 2;
    double ry = (bottom - top) / 2;
    // A zero scale would make the matrix singular and put the context into an error state, so a
    // flat box adds no path.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, left + rx, top + ry);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its transformed points, so restoring here leaves the ellipse intact while a
    // later stroke gets an unstretched pen.
    cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double left, double top, double right, double bottom,
                   double cornerWidth, double cornerHeight) {
    // A corner is at most as wide as the box: cornerWidth 30 in a box 20 wide gives rx 10, and the
    // arcs meet in the middle.
    double rx = std::min(cornerWidth, right - left) / 2;
    double ry = std::min(cornerHeight, bottom - top) / 2;
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        return;
    }
    auto corner = [cr, rx, ry](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    // With y pointing down the corners run clockwise from the top right; cairo_arc joins each to
    // the previous one with a straight edge.
    corner(right - rx, top + ry, -M_PI / 2);
    corner(right - rx, bottom - ry, 0);
    corner(left + rx, bottom - ry, M_PI / 2);
    corner(left + rx, top + ry, M_PI);
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, const POINT* points, int count, int dx, int dy) {
    if (count < 2)
        return;
    cairo_move_to(cr, points[0].x + dx, points[0].y + dy);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x + dx, points[i].y + dy);
    cairo_close_path(cr);
}

Region RegionOfPath(const RECT& box, cairo_fill_rule_t rule, void (*build)(cairo_t*, void*),
                    void* data) {
    if (IsRectEmpty(box))
        return Region();
    int width = box.right - box.left;
    int height = box.bottom - box.top;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, rule);
    cairo_translate(cr, -box.left, -box.top);
    // The callback should only add to the path, in the coordinates of `box`; the fill follows
    // here.
    build(cr, data);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Entry y stands for surface row box.top + y, so rows without coverage stay in as empty lists.
    std::vector<std::vector<std::pair<int, int>>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        int x = 0;
        while (x < width) {
            while (x < width && row[x] < 128)
                ++x;
            int start = x;
            while (x < width && row[x] >= 128)
                ++x;
            if (x > start)
                rows[static_cast<std::size_t>(y)].emplace_back(box.left + start, box.left + x);
        }
    }
    cairo_surface_destroy(surface);
    return Region::FromRows(box.top, rows);
}

} // namespace platform::gdi
