/*
 * Converts a recording, once and in the constructor, into a flat list of items holding shifted
 * coordinates, colours, dash lengths, laid-out text lines and hatch patterns in the form Cairo
 * takes. Draw walks that list in recorded order and changes no member, so one picture can be drawn
 * many times. The recording is read only during construction, since the items keep their own
 * copies of what they need. Layouts and tiles are raw references held by the items and released by
 * the picture's destructor. The shared Pango context has to be ready before the first item is
 * prepared, because the text layouts are made from it.
 */
#pragma once
// A recorded paint (RecordingGraphics) drawn again with Cairo and Pango alone: the same
// fills, strokes, texts and clips in the same order, fonts and sizes. What a program keeps
// between paints is made once beforehand (text layouts, the hatch tile); each Draw is the
// bare drawing a hand-written paint of the same picture would do.

#include "RecordingGraphics.h"

#include "framework/GraphicsImage.h"
#include "framework/VNGdiPlusDraw.h"

#include "platform/base/TextEncoding.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdiplus.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <vector>

class RawCairoPicture {
public:
    // The target serves only to fit the Pango context to its kind of surface and is not kept.
    // Layouts are measured here and not refitted in Draw, so the surface passed to Draw should
    // have the same resolution and transformation, or the line positions no longer match the
    // glyphs.
    RawCairoPicture(const RecordingGraphics& record, cairo_surface_t* target) {
        cairo_t* measuring = cairo_create(target);
        m_context = pango_font_map_create_context(platform::gdi::FontEngine::Instance().FontMap());
        pango_cairo_update_context(measuring, m_context);
        // Options set on the context take precedence over those taken from the surface, so the
        // glyphs follow the font engine's settings whatever the target prefers.
        pango_cairo_context_set_font_options(m_context,
                                             platform::gdi::FontEngine::Instance().Options());
        cairo_destroy(measuring);
        for (const RecordingGraphics::Operation& operation : record.Operations())
            m_items.push_back(Prepare(operation));
    }
    // Item has no destructor of its own, so each layout and tile is released here, exactly once.
    // The two are null for the kinds that don't use them.
    ~RawCairoPicture() {
        for (Item& item : m_items) {
            if (item.layout != nullptr)
                g_object_unref(item.layout);
            if (item.tile != nullptr)
                cairo_pattern_destroy(item.tile);
        }
        g_object_unref(m_context);
    }
    // A copy would hold the same layouts and tiles and release them a second time.
    RawCairoPicture(const RawCairoPicture&) = delete;
    RawCairoPicture& operator=(const RawCairoPicture&) = delete;

    // Each recorded operation yields exactly one item, so this is also the number of such
    // operations in the recording.
    int Count(RecordingGraphics::Operation::Kind kind) const {
        return static_cast<int>(
            std::count_if(m_items.begin(), m_items.end(),
                          [kind](const Item& item) { return item.kind == kind; }));
    }

    void Draw(cairo_surface_t* target) const {
        cairo_t* cr = cairo_create(target);
        // Smoothing is off until the first kSmoothing item turns it on; a fresh Cairo context
        // would otherwise start with its default antialiasing.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        for (const Item& item : m_items) {
            switch (item.kind) {
            case Kind::kSmoothing:
                cairo_set_antialias(cr, item.smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
                break;
            case Kind::kFill:
                Emit(cr, item.path);
                SetSource(cr, item);
                cairo_fill(cr);
                break;
            case Kind::kStroke:
                Emit(cr, item.path);
                cairo_set_line_width(cr, item.width);
                // The dash setting stays on the context from one stroke to the next, so it is set
                // even for an unbroken line: a count of zero turns dashing off.
                cairo_set_dash(cr, item.dashes.empty() ? nullptr : item.dashes.data(),
                               static_cast<int>(item.dashes.size()), 0);
                cairo_set_source_rgba(cr, item.red, item.green, item.blue, item.alpha);
                cairo_stroke(cr);
                break;
            case Kind::kText:
                // The save and restore keep this text's clip from narrowing the items that follow.
                cairo_save(cr);
                if (item.clipped) {
                    cairo_rectangle(cr, item.clip.left, item.clip.top, item.clip.Width(),
                                    item.clip.Height());
                    cairo_clip(cr);
                }
                cairo_set_source_rgba(cr, item.red, item.green, item.blue, item.alpha);
                for (const Line& line : item.lines) {
                    cairo_move_to(cr, line.x, line.y);
                    pango_cairo_show_layout_line(cr, line.line);
                }
                cairo_restore(cr);
                break;
            case Kind::kPushClip:
                // This save is undone by the matching kPopClip. Clips nest, each one intersecting
                // those around it. A pop without a push would put the Cairo context in an error
                // state, after which it draws nothing more.
                cairo_save(cr);
                cairo_rectangle(cr, item.clip.left, item.clip.top, item.clip.Width(),
                                item.clip.Height());
                cairo_clip(cr);
                break;
            case Kind::kPopClip:
                cairo_restore(cr);
                break;
            }
        }
        cairo_destroy(cr);
    }

private:
    using Kind = RecordingGraphics::Operation::Kind;
    using Segment = RecordingGraphics::Segment;

    // A laid-out line and where its baseline starts.
    struct Line {
        // Borrowed from the item's layout: valid only while that layout lives and is not changed.
        PangoLayoutLine* line;
        double x, y;
    };
    // One operation ready to draw; its kind decides which of the other fields matter. The pointers
    // are released by the picture rather than here, so the vector can move items as it grows
    // without freeing anything.
    struct Item {
        explicit Item(Kind what) : kind(what) {}
        Kind kind;
        bool smooth = false;
        std::vector<Segment> path; // half a pixel in, where shapes' pixel centres lie
        // For a linear gradient this is the start colour.
        double red = 0, green = 0, blue = 0, alpha = 1;
        int brushStyle = CVNBrush::kSolid;
        double gradient[4] = {0, 0, 0, 0}; // from x, y to x, y
        double second[4] = {0, 0, 0, 1};   // the gradient's end colour
        cairo_pattern_t* tile = nullptr;   // a hatch, aligned to the device
        double width = 1;
        // Lengths in pixels, already multiplied by the pen width; empty for an unbroken line.
        std::vector<double> dashes;
        PangoLayout* layout = nullptr;
        std::vector<Line> lines;
        bool clipped = false;
        // Applied for kPushClip, and for kText only when clipped is set.
        DoubleRect clip;
    };

    // Splits a packed ARGB value into Cairo's 0 to 1 range, in the order red, green, blue, alpha.
    // For example 0x80FF0000 gives 1, 0, 0 and 128 / 255, about 0.5.
    static void Colour(const GraphicsColor& colour, double* rgba) {
        const std::uint32_t argb = colour.ToArgb();
        rgba[0] = ((argb >> 16) & 0xFF) / 255.0;
        rgba[1] = ((argb >> 8) & 0xFF) / 255.0;
        rgba[2] = (argb & 0xFF) / 255.0;
        rgba[3] = (argb >> 24) / 255.0;
    }

    static void Emit(cairo_t* cr, const std::vector<Segment>& path) {
        // Tells whether a polyline has left a figure open. The next polyline then continues it
        // with a connecting line: (0,0)-(10,0) followed by (10,5)-(0,5) also gets the edge from
        // (10,0) to (10,5). A rectangle or a close ends the figure, and the next polyline starts a
        // new one.
        bool open = false;
        for (const Segment& segment : path) {
            switch (segment.kind) {
            case Segment::kRectangle:
                cairo_rectangle(cr, segment.points[0].x, segment.points[0].y, segment.points[1].x,
                                segment.points[1].y);
                open = false;
                break;
            case Segment::kPolyline:
                for (std::size_t i = 0; i < segment.points.size(); ++i) {
                    if (i == 0 && !open)
                        cairo_move_to(cr, segment.points[i].x, segment.points[i].y);
                    else
                        cairo_line_to(cr, segment.points[i].x, segment.points[i].y);
                }
                open = true;
                break;
            case Segment::kClose:
                cairo_close_path(cr);
                open = false;
                break;
            }
        }
    }

    static void SetSource(cairo_t* cr, const Item& item) {
        if (item.brushStyle == CVNBrush::kHatch) {
            cairo_set_source(cr, item.tile);
        } else if (item.brushStyle == CVNBrush::kLinearGradient) {
            cairo_pattern_t* gradient = cairo_pattern_create_linear(
                item.gradient[0], item.gradient[1], item.gradient[2], item.gradient[3]);
            cairo_pattern_add_color_stop_rgba(gradient, 0, item.red, item.green, item.blue,
                                              item.alpha);
            cairo_pattern_add_color_stop_rgba(gradient, 1, item.second[0], item.second[1],
                                              item.second[2], item.second[3]);
            cairo_pattern_set_extend(gradient, CAIRO_EXTEND_REPEAT);
            cairo_set_source(cr, gradient);
            // The context holds its own reference to the source, so the local one can go at once.
            cairo_pattern_destroy(gradient);
        } else {
            cairo_set_source_rgba(cr, item.red, item.green, item.blue, item.alpha);
        }
    }

    // The path's bounds, for fitting a gradient over it.
    static DoubleRect Bounds(const std::vector<Segment>& path) {
        // Starts inside out, so that the first point added sets all four sides. A path without
        // points returns it that way.
        DoubleRect bounds{1e300, 1e300, -1e300, -1e300};
        const auto add = [&bounds](double x, double y) {
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x);
            bounds.bottom = std::max(bounds.bottom, y);
        };
        for (const Segment& segment : path) {
            if (segment.kind == Segment::kRectangle) {
                add(segment.points[0].x, segment.points[0].y);
                // A rectangle's second point is its width and height, so the opposite corner is
                // the sum of the two.
                add(segment.points[0].x + segment.points[1].x,
                    segment.points[0].y + segment.points[1].y);
            } else {
                for (const DoublePoint& point : segment.points)
                    add(point.x, point.y);
            }
        }
        return bounds;
    }

    Item Prepare(const RecordingGraphics::Operation& operation) {
        Item item(operation.kind);
        item.smooth = operation.smooth;
        item.path = operation.path;
        // A rectangle's second point is a size and must not be shifted, or the shape would grow. A
        // rectangle at (10,10) of 5 x 5 becomes (10.5,10.5), still 5 x 5. Text and clip rectangles
        // keep their recorded coordinates.
        for (Segment& segment : item.path)
            for (std::size_t i = 0; i < segment.points.size(); ++i)
                if (segment.kind != Segment::kRectangle || i == 0) {
                    segment.points[i].x += 0.5;
                    segment.points[i].y += 0.5;
                }
        switch (operation.kind) {
        case Kind::kFill: {
            const CVNBrush& brush = operation.brush;
            item.brushStyle = brush.m_style;
            double rgba[4];
            Colour(brush.m_color1, rgba);
            item.red = rgba[0], item.green = rgba[1], item.blue = rgba[2], item.alpha = rgba[3];
            Colour(brush.m_color2, item.second);
            if (brush.m_style == CVNBrush::kHatch)
                item.tile = HatchTile(brush);
            if (brush.m_style == CVNBrush::kLinearGradient) {
                // Stretched over the path's bounds, as the views fit theirs.
                const DoubleRect bounds = Bounds(item.path);
                const double ownX = std::min(brush.m_start.x, brush.m_end.x);
                const double ownY = std::min(brush.m_start.y, brush.m_end.y);
                const double ownW = std::abs(brush.m_end.x - brush.m_start.x);
                const double ownH = std::abs(brush.m_end.y - brush.m_start.y);
                // An axis with no extent in one direction keeps a scale of 1, which avoids
                // dividing by zero. A brush from (0,0) to (0,1) over bounds with left 10.5, top
                // 5.5 and height 20 gets sy = 20 and runs from (10.5,5.5) to (10.5,25.5). With
                // start and end swapped it runs upwards, as the offsets are taken from the smaller
                // coordinate.
                const double sx = ownW != 0 ? bounds.Width() / ownW : 1;
                const double sy = ownH != 0 ? bounds.Height() / ownH : 1;
                item.gradient[0] = bounds.left + (brush.m_start.x - ownX) * sx;
                item.gradient[1] = bounds.top + (brush.m_start.y - ownY) * sy;
                item.gradient[2] = bounds.left + (brush.m_end.x - ownX) * sx;
                item.gradient[3] = bounds.top + (brush.m_end.y - ownY) * sy;
            }
            break;
        }
        case Kind::kStroke: {
            double rgba[4];
            Colour(operation.pen.color, rgba);
            item.red = rgba[0], item.green = rgba[1], item.blue = rgba[2], item.alpha = rgba[3];
            item.width = operation.pen.width;
            // Indexed by pen style, in multiples of the pen width; style 0 is unbroken, as is a
            // style outside the table that isn't kCustom.
            static const std::vector<double> kPatterns[] = {
                {}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
            item.dashes = operation.pen.style == GraphicsPen::kCustom ? operation.pen.dashes
                          : operation.pen.style >= 0 && operation.pen.style <= 4
                              ? kPatterns[operation.pen.style]
                              : std::vector<double>{};
            // Custom dashes are in pen widths too: {3, 1} at width 2 becomes 6 on, 2 off.
            for (double& dash : item.dashes)
                dash *= item.width;
            break;
        }
        case Kind::kText:
            PrepareText(operation, item);
            break;
        case Kind::kPushClip:
            item.clip = operation.rect;
            break;
        default:
            break;
        }
        return item;
    }

    // Lays the text out and stores where each line's baseline starts, so that Draw only has to
    // move and show. Text recorded without a rectangle hangs from the rectangle's top left corner,
    // neither aligned nor clipped.
    void PrepareText(const RecordingGraphics::Operation& operation, Item& item) {
        double rgba[4];
        Colour(operation.brush.m_color1, rgba);
        item.red = rgba[0], item.green = rgba[1], item.blue = rgba[2], item.alpha = rgba[3];
        const Gdiplus::Font* font = operation.font->GetFont();
        PangoFontDescription* description = font->Describe(font->EmPixels(96.0, 1.0));
        item.layout = pango_layout_new(m_context);
        pango_layout_set_font_description(item.layout, description);
        pango_font_description_free(description);
        const std::string utf8 = platform::WideToUtf8(operation.text);
        pango_layout_set_text(item.layout, utf8.c_str(), static_cast<int>(utf8.size()));
        const DoubleRect& rect = operation.rect;
        const bool wrap = operation.inRect && !(operation.format & kTextNoWrap) && rect.Width() > 0;
        if (wrap) {
            pango_layout_set_width(item.layout, static_cast<int>(rect.Width() * PANGO_SCALE));
            // Breaks between words, and inside a word only when it is too long for a line.
            pango_layout_set_wrap(item.layout, PANGO_WRAP_WORD_CHAR);
        }
        PangoRectangle logical;
        pango_layout_get_pixel_extents(item.layout, nullptr, &logical);
        const double across[] = {0.0, 0.5, 1.0};
        const int horizontal = static_cast<int>((operation.format >> 16) & 0x3);
        const int vertical = static_cast<int>((operation.format >> 18) & 0x3);
        double x = rect.left;
        double y = rect.top;
        if (operation.inRect) {
            // Wrapped text is as wide as the rectangle, so Pango aligns each line within it and x
            // stays at the left edge. Otherwise the block is moved as a whole: 40 pixels of text
            // centred in 100 move by 30, and text wider than the rectangle moves left of it.
            if (wrap)
                pango_layout_set_alignment(item.layout, horizontal == 1   ? PANGO_ALIGN_CENTER
                                                        : horizontal == 2 ? PANGO_ALIGN_RIGHT
                                                                          : PANGO_ALIGN_LEFT);
            else
                x += (rect.Width() - logical.width) * across[std::min(horizontal, 2)];
            // Two bits can hold 3, so the index is capped to stay within the table.
            y += (rect.Height() - logical.height) * across[std::min(vertical, 2)];
            item.clipped = !(operation.format & 0x4000) && rect.Width() > 0 && rect.Height() > 0;
            item.clip = rect;
        }
        // Read the lines only after the last setting is made: changing the layout, even its
        // alignment, discards its lines and would leave the stored pointers dangling.
        PangoLayoutIter* lines = pango_layout_get_iter(item.layout);
        do {
            PangoRectangle extent;
            pango_layout_iter_get_line_extents(lines, nullptr, &extent);
            item.lines.push_back(
                {pango_layout_iter_get_line_readonly(lines),
                 x + static_cast<double>(extent.x) / PANGO_SCALE,
                 y + static_cast<double>(pango_layout_iter_get_baseline(lines)) / PANGO_SCALE});
        } while (pango_layout_iter_next_line(lines));
        pango_layout_iter_free(lines);
    }

    // The hatch's 8 x 8 tile, drawn once by the drawing layer at the device's origin.
    static cairo_pattern_t* HatchTile(const CVNBrush& brush) {
        GraphicsImage tile;
        tile.Create(8, 8, GraphicsImage::kFormat32bppARGB);
        {
            CVNGdiPlusDraw painter(tile);
            painter.SetSmoothing(false);
            painter.BeginPath();
            painter.AddRectangle(0, 0, 8, 8);
            painter.FillPath(brush);
        }
        // The pixels are copied to a surface of their own, since the image goes away when this
        // function returns. The pattern keeps the copy alive, and the caller owns the pattern.
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, tile.GetBitmap()->Surface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(copy);
        cairo_surface_destroy(copy);
        // Repeated from the origin, device pixel (19,3) shows tile pixel (3,3). The nearest filter
        // keeps the tile's pixels unblended.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        return pattern;
    }

    PangoContext* m_context = nullptr;
    std::vector<Item> m_items;
};
