// New surfaces are all zero and wholly writable, whether their pixels come from the heap, from
// a mapping of small pages or from one aligned to large pages; a surface made where a drawn
// one was given back starts zeroed again.

#include "platform/gdi/ZeroedSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

struct Shape {
    cairo_format_t format;
    int width;
    int height;
};

// Flushes first, since cairo may still hold drawing that has not reached the memory. Stride times
// height also covers the padding at the row ends: an A8 row of 17 pixels has a stride of 20, so
// its 3 spare bytes are checked too.
bool AllZero(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                              static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    return std::all_of(data, data + bytes, [](unsigned char b) { return b == 0; });
}

// Writes behind cairo's back, so the surface is flushed before and marked dirty after; otherwise
// cairo could go on using stale contents.
void Fill(cairo_surface_t* surface, unsigned char value) {
    cairo_surface_flush(surface);
    std::memset(cairo_image_surface_get_data(surface), value,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                    static_cast<std::size_t>(cairo_image_surface_get_height(surface)));
    cairo_surface_mark_dirty(surface);
}

TEST(ZeroedSurface, EverySizeStartsZeroAndTakesPaintToItsLastPixel) {
    // The sizes run from 4 bytes to 16 MiB. 256 by 255 stays just under 256 KiB and 256 by 256
    // reaches it exactly, while 1024 by 512 is exactly 2 MiB.
    const Shape shapes[] = {
        {CAIRO_FORMAT_ARGB32, 1, 1},      {CAIRO_FORMAT_A8, 17, 3},
        {CAIRO_FORMAT_ARGB32, 256, 255},  {CAIRO_FORMAT_ARGB32, 256, 256},
        {CAIRO_FORMAT_RGB24, 1270, 853},  {CAIRO_FORMAT_ARGB32, 1024, 512},
        {CAIRO_FORMAT_RGB24, 2048, 2048},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        cairo_surface_t* surface =
            platform::gdi::NewZeroedSurface(shape.format, shape.width, shape.height);
        ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(surface), shape.width);
        EXPECT_EQ(cairo_image_surface_get_height(surface), shape.height);
        EXPECT_EQ(cairo_image_surface_get_stride(surface),
                  cairo_format_stride_for_width(shape.format, shape.width));
        EXPECT_TRUE(AllZero(surface));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Offset of the last pixel's first byte: the rows before it, then one byte per pixel for
        // A8 and four otherwise. For the 17 by 3 shape that is 20 * 2 + 16 = 56.
        const std::size_t last =
            static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                static_cast<std::size_t>(shape.height - 1) +
            (shape.format == CAIRO_FORMAT_A8 ? shape.width - 1 : 4 * (shape.width - 1));
        EXPECT_EQ(data[0], 0xFF);
        EXPECT_EQ(data[last], 0xFF);
        cairo_surface_destroy(surface);
    }
}

TEST(ZeroedSurface, ASurfaceMadeAfterADrawnOneWasGivenBackIsZero) {
    for (const int side : {64, 400, 1600}) {
        SCOPED_TRACE(side);
        cairo_surface_t* drawn = platform::gdi::NewZeroedSurface(CAIRO_FORMAT_ARGB32, side, side);
        // Non-zero bytes everywhere, so memory handed out again without clearing would show up.
        Fill(drawn, 0xA5);
        // Destroyed before the next surface is made, which gives the allocator the chance to reuse
        // the same memory.
        cairo_surface_destroy(drawn);
        cairo_surface_t* fresh = platform::gdi::NewZeroedSurface(CAIRO_FORMAT_ARGB32, side, side);
        ASSERT_EQ(cairo_surface_status(fresh), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(AllZero(fresh));
        cairo_surface_destroy(fresh);
    }
}

} // namespace
