/*
 * Draws text through GDI calls onto small canvases and checks pixels and reported measurements
 * against each other, so most expected positions come from extents and font metrics instead of
 * stored images. A FontScope selects a font for one block; Extent and Metrics then measure with
 * that font, and Ink finds what was drawn on a white canvas. The last tests share kLineCalls and
 * Drawn, which renders one described line and returns its pixels, to compare fresh, cached and
 * clipped drawing. Text rendering settings and cached layouts live outside the canvas and carry
 * over from one canvas to the next.
 */
#include "Canvas.h"

#include "platform/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps a new font selected for the length of a block. Declare it after its canvas, so that the
// device context still exists when the destructor puts the old font back. Scopes on one context
// have to nest, because each restores the font it found.
class FontScope {
public:
    FontScope(HDC dc, int height, const wchar_t* face, int escapement = 0, int weight = FW_NORMAL)
        : dc_(dc) {
        // The escapement is passed a second time as the orientation, so the glyphs turn together
        // with their baseline.
        font_ = CreateFontW(height, 0, escapement, escapement, weight, 0, 0, 0, DEFAULT_CHARSET, 0,
                            0, 0, 0, face);
        old_ = SelectObject(dc, font_);
    }
    ~FontScope() {
        // The old font goes back first: a GDI object should not be deleted while it is selected
        // into a device context.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    // A copy would restore and delete the same font a second time.
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// Measures with whatever font is selected at the moment, so it must be called inside the FontScope
// it is meant for. The size stays zero if the call fails.
SIZE Extent(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

TEXTMETRICW Metrics(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm;
}

// Bounds of everything that is not white, which makes sense only on a canvas with a white ground.
// Right and bottom are exclusive: a fill from 10 to 40 gives a right edge of 40.
RECT Ink(const Canvas& canvas) {
    return platform::InkBounds(canvas.dc(), RECT{0, 0, canvas.width(), canvas.height()}, kWhite);
}

} // namespace

TEST(TextTest, HeightsFollowTheCharacterAndCellRules) {
    Canvas canvas(8, 8);
    for (int h : {11, 13, 20, 32}) {
        {
            // A negative height asks for a character height, which leaves out the internal
            // leading; that is why the leading is subtracted before comparing.
            FontScope font(canvas.dc(), -h, L"Arial");
            TEXTMETRICW tm = Metrics(canvas.dc());
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << "character height " << h;
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        }
        {
            // A positive height asks for the whole cell, leading included. One pixel of rounding
            // is allowed here, while the character height above must be exact.
            FontScope font(canvas.dc(), h, L"Arial");
            EXPECT_NEAR(Metrics(canvas.dc()).tmHeight, h, 1) << "cell height " << h;
        }
    }
    // Height zero leaves the choice to the font mapper, so only a readable minimum is expected.
    FontScope defaultHeight(canvas.dc(), 0, L"Arial");
    EXPECT_GT(Metrics(canvas.dc()).tmHeight, 10);
}

TEST(TextTest, FaceNamesMapToTheInstalledFaces) {
    Canvas canvas(8, 8);
    const std::wstring sample = L"Planning Gantt 123";
    // The width of one sample serves as a fingerprint of the face: names that map to the same
    // installed face give equal widths at equal height.
    auto width = [&](const wchar_t* face) {
        FontScope font(canvas.dc(), -16, face);
        return Extent(canvas.dc(), sample).cx;
    };
    int arial = width(L"Arial");
    EXPECT_EQ(width(L"Tahoma"), arial);
    EXPECT_EQ(width(L"MS Sans Serif"), arial);
    EXPECT_EQ(width(L"Segoe UI"), arial);
    EXPECT_NE(width(L"Some Unknown Face"), arial);
    FontScope mono(canvas.dc(), -16, L"Courier New");
    EXPECT_EQ(Extent(canvas.dc(), L"WWWW").cx, Extent(canvas.dc(), L"iiii").cx);
    // The flag's sense is the reverse of its name: GDI sets the bit for variable pitch, so a
    // fixed-pitch font has it clear.
    EXPECT_EQ(Metrics(canvas.dc()).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
}

TEST(TextTest, ExtentsAddUpCharacterByCharacter) {
    Canvas canvas(8, 8);
    FontScope font(canvas.dc(), -13, L"Arial");
    const std::wstring text = L"AVATAR Tyfoon, office";
    int fit = 0;
    // Receives the running width after each character, so the last element has to equal the width
    // of the whole text.
    std::vector<int> ends(text.size());
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointW(canvas.dc(), text.c_str(), static_cast<int>(text.size()), 40,
                                      &fit, ends.data(), &size));
    // The limit of 40 affects only the fit count; the size and the running widths still cover the
    // full text.
    EXPECT_EQ(size.cx, Extent(canvas.dc(), text).cx);
    EXPECT_EQ(ends.back(), size.cx);
    int sum = 0;
    for (wchar_t c : text)
        sum += Extent(canvas.dc(), std::wstring(1, c)).cx;
    EXPECT_EQ(sum, size.cx); // no kerning: GDI places glyphs by advances
    // The fit count is the number of leading characters that end within 40 pixels. With a fit of
    // 5, ends[4] is the last end inside the limit and ends[5] the first beyond it. Both indexes
    // are valid only because the text is wider than 40 and its first letter narrower.
    EXPECT_LE(ends[static_cast<std::size_t>(fit - 1)], 40);
    EXPECT_GT(ends[static_cast<std::size_t>(fit)], 40);
    // Text that needs shaping is measured by laying it out.
    std::wstring combining = L"e\u0301te\u0301";
    EXPECT_GT(Extent(canvas.dc(), combining).cx, 0);
    // The combining accents should add next to no width, so the text must not come out noticeably
    // wider than the same letters with spacing apostrophes.
    EXPECT_LT(Extent(canvas.dc(), combining).cx, Extent(canvas.dc(), L"e'te'").cx + 4);
}

TEST(TextTest, CalculatedRectangleMatchesTheTextExtent) {
    Canvas canvas(200, 100);
    FontScope font(canvas.dc(), -13, L"Arial");
    const std::wstring text = L"Resource usage";
    // Deliberately too small for the text: DT_CALCRECT keeps left and top and moves right and
    // bottom to fit.
    RECT r{10, 10, 20, 20};
    int height = DrawTextW(canvas.dc(), text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    SIZE size = Extent(canvas.dc(), text);
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, size.cy);
    EXPECT_EQ(height, size.cy);
    EXPECT_EQ(canvas.Count(kWhite), 200 * 100); // measuring draws nothing
    // Draws into the rectangle just calculated, which proves it large enough to hold the ink.
    DrawTextW(canvas.dc(), text.c_str(), -1, &r, DT_SINGLELINE);
    RECT ink = Ink(canvas);
    EXPECT_GE(ink.left, r.left);
    EXPECT_LE(ink.right, r.right);
    EXPECT_GE(ink.top, r.top);
    EXPECT_LE(ink.bottom, r.bottom);
}

TEST(TextTest, WordBreakWrapsAtSpacesWithinTheWidth) {
    Canvas canvas(200, 200);
    FontScope font(canvas.dc(), -13, L"Arial");
    const wchar_t* text = L"Drag the bar to move the task to another date";
    // The width of 90 is the wrapping limit; the bottom of 0 is replaced by the calculated height.
    RECT r{0, 0, 90, 0};
    int height = DrawTextW(canvas.dc(), text, -1, &r, DT_WORDBREAK | DT_CALCRECT);
    int lineHeight = Metrics(canvas.dc()).tmHeight;
    EXPECT_GT(height, lineHeight);
    // Wrapped text is a whole number of lines high, with no extra spacing between them.
    EXPECT_EQ(height % lineHeight, 0);
    EXPECT_EQ(r.bottom, height);
    EXPECT_LE(r.right, 90);
    // Lines have to be filled beyond half the limit, so breaking far too early would fail here.
    EXPECT_GT(r.right, 45);
    // A word wider than the line widens the calculated rectangle instead of breaking.
    RECT narrow{0, 0, 10, 0};
    DrawTextW(canvas.dc(), L"Unbreakable word", -1, &narrow, DT_WORDBREAK | DT_CALCRECT);
    // Neither word fits into 10 pixels, so each takes a line of its own and the longer one sets
    // the width.
    EXPECT_EQ(narrow.right, Extent(canvas.dc(), L"Unbreakable").cx);
    EXPECT_EQ(narrow.bottom, 2 * lineHeight);
    // Explicit line ends always break.
    RECT lines{0, 0, 200, 0};
    // The pair \r\n counts as one line end; counted separately, the text would be four lines high
    // instead of three.
    EXPECT_EQ(DrawTextW(canvas.dc(), L"a\r\nb\nc", -1, &lines, DT_CALCRECT), 3 * lineHeight);
}

TEST(TextTest, EndEllipsisFitsTheRectangle) {
    Canvas canvas(200, 40);
    FontScope font(canvas.dc(), -13, L"Arial");
    const wchar_t* text = L"A very long task name that cannot fit";
    RECT r{10, 5, 70, 25};
    // DT_NOCLIP matters here: with clipping, text that ran past 70 would be cut off there and the
    // check on the right edge would pass even without an ellipsis.
    DrawTextW(canvas.dc(), text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    RECT ink = Ink(canvas);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 70);
    EXPECT_GT(ink.right, 50); // the dots come up to the edge
    canvas.Clear(kWhite);
    // The counter-check: without the ellipsis flag the same text does run past the edge, so the
    // limit above was really the ellipsis at work.
    DrawTextW(canvas.dc(), text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Ink(canvas).right, 70);
    // A text that fits is left alone.
    RECT calc{0, 0, 200, 0};
    DrawTextW(canvas.dc(), L"Short", -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(calc.right, Extent(canvas.dc(), L"Short").cx);
}

TEST(TextTest, PrefixUnderlinesTheMnemonicAndDoubleAmpersandShowsOne) {
    Canvas canvas(100, 30);
    FontScope font(canvas.dc(), -13, L"Arial");
    TEXTMETRICW tm = Metrics(canvas.dc());
    RECT r{5, 5, 100, 30};
    DrawTextW(canvas.dc(), L"&File", -1, &r, DT_SINGLELINE);
    // The rectangle starts at row 5 and the ascent leads down to the baseline; the underline is
    // expected one row further. An ascent of 12 would put it in row 18.
    int underlineRow = 5 + tm.tmAscent + 1;
    int fWidth = Extent(canvas.dc(), L"F").cx;
    for (int x = 5; x < 5 + fWidth; ++x)
        EXPECT_EQ(canvas.At(x, underlineRow), kBlack) << x;
    // No underline under the rest of the word.
    int after = 0;
    // Starts one column past the F and tolerates two black pixels, so a stray pixel passes but a
    // continued underline does not.
    for (int x = 5 + fWidth + 1; x < 5 + Extent(canvas.dc(), L"File").cx; ++x)
        after += canvas.At(x, underlineRow) == kBlack;
    EXPECT_LT(after, 3);
    RECT calc{0, 0, 100, 0};
    DrawTextW(canvas.dc(), L"A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, Extent(canvas.dc(), L"A&B").cx);
    // The previous call overwrote the rectangle with its result, so it is set up anew.
    calc = RECT{0, 0, 100, 0};
    DrawTextW(canvas.dc(), L"&File", -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(calc.right, Extent(canvas.dc(), L"&File").cx);
}

TEST(TextTest, AlignmentFlagsPlaceTheLine) {
    Canvas canvas(200, 60);
    FontScope font(canvas.dc(), -13, L"Arial");
    const wchar_t* text = L"Milestone";
    int width = Extent(canvas.dc(), text).cx;
    int height = Metrics(canvas.dc()).tmHeight;
    // Expected top-left corner of the text cell for each flag set in a 200 by 60 rectangle. A text
    // 50 wide and 16 high would start at x = 150 when right-aligned, at x = 75 when centred and at
    // y = 22 when centred vertically.
    struct Case {
        UINT flags;
        int left;
        int top;
    } cases[] = {
        {DT_SINGLELINE, 0, 0},
        {DT_SINGLELINE | DT_RIGHT, 200 - width, 0},
        {DT_SINGLELINE | DT_CENTER, (200 - width) / 2, 0},
        {DT_SINGLELINE | DT_VCENTER, 0, (60 - height) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 200 - width, 60 - height},
    };
    for (const Case& c : cases) {
        // Without this the green cell of the previous case would widen the measured bounds.
        canvas.Clear(kWhite);
        RECT r{0, 0, 200, 60};
        SetBkMode(canvas.dc(), OPAQUE);
        SetBkColor(canvas.dc(), RGB(0, 255, 0));
        DrawTextW(canvas.dc(), text, -1, &r, c.flags);
        // The opaque background shows the text cell exactly.
        RECT cell = platform::ColorBounds(canvas.dc(), r, RGB(0, 255, 0));
        EXPECT_EQ(cell.left, c.left) << c.flags;
        EXPECT_EQ(cell.top, c.top) << c.flags;
        EXPECT_EQ(cell.right - cell.left, width);
        EXPECT_EQ(cell.bottom - cell.top, height);
    }
}

TEST(TextTest, RotatedTextRunsUpwardFromItsReferencePoint) {
    Canvas canvas(60, 160);
    // Escapement counts tenths of a degree counterclockwise, so 900 is a quarter turn and the text
    // reads upward.
    FontScope font(canvas.dc(), -16, L"Arial", 900);
    const wchar_t* text = L"Standard";
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutW(canvas.dc(), 20, 140, text, 8);
    int width = Extent(canvas.dc(), text).cx;
    int height = Metrics(canvas.dc()).tmHeight;
    RECT ink = Ink(canvas);
    // After the quarter turn the cell's height extends to the right of x = 20 and its width upward
    // from y = 140. Extents and metrics still describe the unturned line, hence the swapped roles,
    // with a pixel of slack for rounding.
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 20 + height + 1);
    EXPECT_GE(ink.top, 140 - width - 1);
    EXPECT_LE(ink.bottom, 141);
    // Ink more than twice as tall as wide shows that the line itself is turned and not just moved.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
}

TEST(TextTest, DownwardTextRunsDownFromItsReferencePoint) {
    Canvas canvas(60, 160);
    // 2700 tenths are three quarter turns counterclockwise, which reads downward; the cell now
    // lies to the left of the reference point, from x = 40 - height to x = 40.
    FontScope font(canvas.dc(), -16, L"Arial", 2700);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutW(canvas.dc(), 40, 10, L"Standard", 8);
    int width = Extent(canvas.dc(), L"Standard").cx;
    int height = Metrics(canvas.dc()).tmHeight;
    RECT ink = Ink(canvas);
    EXPECT_LE(ink.right, 41);
    EXPECT_GE(ink.left, 40 - height - 1);
    EXPECT_GE(ink.top, 9);
    EXPECT_LE(ink.bottom, 10 + width + 1);
}

TEST(TextTest, TextAlignmentAndCurrentPosition) {
    Canvas canvas(120, 40);
    FontScope font(canvas.dc(), -13, L"Arial");
    // The point (100, 30) becomes the bottom-right corner of the cell, so no ink may pass it in
    // either direction.
    SetTextAlign(canvas.dc(), TA_BOTTOM | TA_RIGHT);
    TextOutW(canvas.dc(), 100, 30, L"Grip", 4);
    RECT ink = Ink(canvas);
    EXPECT_LE(ink.right, 100);
    EXPECT_LE(ink.bottom, 30);
    // Replaces all earlier alignment flags, so the line is left and top aligned again. With
    // TA_UPDATECP the text starts at the current position, the coordinates given to TextOutW are
    // ignored, and the position then advances by the text's width.
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    MoveToEx(canvas.dc(), 5, 5, nullptr);
    TextOutW(canvas.dc(), 0, 0, L"ab", 2);
    POINT p{};
    GetCurrentPositionEx(canvas.dc(), &p);
    EXPECT_EQ(p.x, 5 + Extent(canvas.dc(), L"ab").cx);
}

TEST(TextTest, TransparentLinesLieOnTheSideTheirAlignmentNames) {
    Canvas canvas(120, 30);
    FontScope font(canvas.dc(), -13, L"Arial");
    SetBkMode(canvas.dc(), TRANSPARENT);
    const int width = Extent(canvas.dc(), L"Milestone").cx;
    // The halving is integer division: a width of 51 centred on 60 starts at 60 - 25 = 35.
    const struct {
        UINT align;
        int left; // where the text cell starts for a reference point at x = 60
    } cases[] = {{TA_LEFT, 60}, {TA_CENTER, 60 - width / 2}, {TA_RIGHT, 60 - width}};
    for (const auto& c : cases) {
        canvas.Clear(kWhite);
        SetTextAlign(canvas.dc(), c.align);
        TextOutW(canvas.dc(), 60, 5, L"Milestone", 9);
        RECT ink = Ink(canvas);
        EXPECT_GE(ink.left, c.left) << c.align;
        // Two pixels leave room for the blank space before the first letter's stem, yet a line on
        // the wrong side of the point would miss by far more.
        EXPECT_LE(ink.left, c.left + 2) << c.align;
        EXPECT_LE(ink.right, c.left + width + 1) << c.align;
    }
}

TEST(TextTest, ExtTextOutOpaqueFillsAndClippedLimits) {
    Canvas canvas(100, 30);
    FontScope font(canvas.dc(), -20, L"Arial");
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    RECT r{10, 5, 40, 25};
    // The text starts at x = 12 and is far wider than the rectangle, so the ink ends at 40 only if
    // the clip holds, and it begins at 10 only if the opaque fill covers the whole rectangle.
    ExtTextOutW(canvas.dc(), 12, 5, ETO_OPAQUE | ETO_CLIPPED, &r, L"WWWWWWW", 7, nullptr);
    RECT ink = Ink(canvas);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 40);
    EXPECT_EQ(ink.bottom, 25);
    // The letters must lie on top of the fill; filling after drawing them would leave no black.
    EXPECT_GT(canvas.Count(kBlack), 0);
}

// An empty line is how a solid fill is drawn: its opaque rectangle in the background colour,
// nothing without one, and the current position stays.
TEST(TextTest, ExtTextOutOfNothingFillsOnlyItsOpaqueRectangle) {
    Canvas canvas(60, 30);
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    SetBkMode(canvas.dc(), OPAQUE);
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    // Differs from the (0, 0) passed to ExtTextOutW, so a position moved to the given point would
    // show.
    MoveToEx(canvas.dc(), 7, 3, nullptr);
    RECT r{10, 5, 40, 25};
    ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
    EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 30 * 20);
    RECT ink = Ink(canvas);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.bottom, 25);
    POINT at{};
    GetCurrentPositionEx(canvas.dc(), &at);
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.y, 3);
    canvas.Clear(kWhite);
    // The rectangle only clips here and does not fill, although the background mode is still
    // OPAQUE.
    ExtTextOutW(canvas.dc(), 0, 0, ETO_CLIPPED, &r, L"", 0, nullptr);
    EXPECT_EQ(canvas.Count(kWhite), 60 * 30);
}

TEST(TextTest, SymbolFaceDrawsItsGlyphsOurselves) {
    Canvas canvas(40, 20);
    FontScope font(canvas.dc(), 13, L"Marlett");
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutW(canvas.dc(), 0, 0, L"4o", 2);
    // Each symbol advances by the full cell height of 13, so two take 26 and the second cell
    // starts at x = 13.
    EXPECT_EQ(Extent(canvas.dc(), L"4o").cx, 26);
    RECT arrow = platform::InkBounds(canvas.dc(), RECT{0, 0, 13, 13}, kWhite);
    RECT grip = platform::InkBounds(canvas.dc(), RECT{13, 0, 26, 13}, kWhite);
    EXPECT_FALSE(arrow.right <= arrow.left);
    EXPECT_FALSE(grip.right <= grip.left);
    EXPECT_EQ(grip.right, 26); // the grip lies in the bottom-right corner
    EXPECT_EQ(grip.bottom, 13);
}

namespace {

// The widest run of blank columns between the first and the last inked column.
int WidestGap(const Canvas& canvas) {
    int widest = 0;
    int run = 0;
    bool started = false;
    for (int x = 0; x < canvas.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < canvas.height() && !ink; ++y)
            ink = canvas.At(x, y) != kWhite;
        if (ink) {
            // A run counts only when ink follows it and ink came before it, so the left and right
            // margins drop out. Inked columns 2, 3 and 6 give a run of two blanks, columns 4 and
            // 5. A blank canvas gives 0.
            widest = started ? std::max(widest, run) : widest;
            started = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return widest;
}

TEST(TextTest, LettersOfAWordNeverDriftApart) {
    // The same letter again and again: as close at every size as the font has them, in
    // one-bit and in smooth text alike (hinted one-bit glyphs once left gaps like "Tim ber").
    for (const auto antialias : {platform::TextAntialias::None, platform::TextAntialias::Gray}) {
        for (int size = 9; size <= 16; ++size) {
            Canvas canvas(120, 30);
            platform::SetTextRendering({antialias, platform::TextHinting::Full});
            FontScope font(canvas.dc(), -size, L"MS Shell Dlg");
            TextOutW(canvas.dc(), 2, 2, L"mmmm", 4);
            EXPECT_LE(WidestGap(canvas), 2)
                << "size " << size
                << (antialias == platform::TextAntialias::None ? " one-bit" : "");
        }
    }
}

// One line drawn with TextOutW in a font of its own.
struct LineCall {
    const wchar_t* face;
    int height;
    int weight;
    BYTE italic, underline, strikeOut;
    int escapement;
    UINT align;
    int bkMode;
    const wchar_t* text;
};

// Renders one call on a cleared canvas and returns all pixels. It sets the font, alignment,
// background mode and background colour itself, so nothing left from the previous call can change
// the result. The clip region is left as the caller set it, which the clipping test relies on. The
// reference point at (100, 100) is the middle of the 200 by 200 canvases, leaving room for lines
// that run left, right or upward.
std::vector<std::uint32_t> Drawn(Canvas& canvas, const LineCall& call) {
    canvas.Clear(kWhite);
    HFONT font =
        CreateFontW(call.height, 0, call.escapement, call.escapement, call.weight, call.italic,
                    call.underline, call.strikeOut, DEFAULT_CHARSET, 0, 0, 0, 0, call.face);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextAlign(canvas.dc(), call.align);
    SetBkMode(canvas.dc(), call.bkMode);
    SetBkColor(canvas.dc(), RGB(0, 255, 0));
    const std::wstring text = call.text;
    TextOutW(canvas.dc(), 100, 100, text.c_str(), static_cast<int>(text.size()));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    return canvas.Snapshot();
}

// Lines of many kinds, among them lines a cache keyed on too little would mix up: one text
// in other faces, sizes, weights and styles, texts that share their beginning, turned and
// aligned lines, text that needs shaping, large slanted glyphs that overhang their cells.
const LineCall kLineCalls[] = {
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Times New Roman", -13, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -17, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -13, FW_BOLD, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 1, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 0, 1, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 1, 0, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review, phase 2"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 900, TA_LEFT, TRANSPARENT, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 0, TA_RIGHT | TA_BASELINE, OPAQUE, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 0, TA_CENTER | TA_BOTTOM, OPAQUE, L"Design review"},
    {L"Arial", -13, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"e\u0301te\u0301 \u05E9\u05DC"},
    {L"Some Unknown Face", -40, FW_BOLD, 1, 1, 0, 0, TA_CENTER, TRANSPARENT, L"fjord W"},
    {L"Courier New", -9, FW_NORMAL, 0, 0, 0, 0, TA_LEFT, TRANSPARENT, L"Design review"},
};

TEST(TextTest, CachedLinesDrawAsLinesLaidOutAfresh) {
    // Each line must come out of the cache as it came out laid out afresh, also after the
    // cache has overflowed and dropped layouts.
    const auto& calls = kLineCalls;
    Canvas canvas(200, 200);
    std::vector<std::vector<std::uint32_t>> fresh;
    for (const LineCall& call : calls) {
        // Resetting inside the loop, before each line, keeps a layout made for one call from
        // serving a later one, so every reference picture is independent of the cache.
        platform::SetTextRendering(platform::TextRendering{}); // drops every layout
        fresh.push_back(Drawn(canvas, call));
    }
    auto expectAsFresh = [&](const char* when) {
        for (std::size_t i = 0; i < std::size(calls); ++i)
            EXPECT_EQ(Drawn(canvas, calls[i]), fresh[i]) << when << ": " << i;
    };
    // The resets above left at most the last line's layout behind. This pass lays out all the
    // lines again without dropping any, so the comparison after it draws with a filled cache.
    for (const LineCall& call : calls)
        Drawn(canvas, call);
    expectAsFresh("cached");

    HFONT font =
        CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    // Each number makes a different text, so no iteration can reuse an earlier layout. Going 2000
    // beyond the capacity forces the cache to drop entries, among them possibly those of the
    // compared lines.
    for (std::size_t i = 0; i < platform::gdi::FontEngine::kLayoutCapacity + 2000; ++i) {
        const std::wstring text = L"Task " + std::to_wstring(i);
        TextOutW(canvas.dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    EXPECT_LE(platform::gdi::FontEngine::Instance().CachedLayouts(),
              platform::gdi::FontEngine::kLayoutCapacity);
    // Whether a line's layout survived or has to be made again, its pixels must equal the first
    // picture.
    expectAsFresh("after the cache overflowed");
}

TEST(TextTest, LinesComeOutTheSameUnderAClipInPiecesAndLeaveTheTopByteZero) {
    // The clip in two pieces, both around every line, against the plain clip of the whole
    // bitmap: whichever way the glyphs are kept inside the clip, they are the same pixels,
    // and no pixel keeps coverage in its unused top byte.
    Canvas canvas(200, 200);
    // Removing the single pixel at (199, 199) leaves a region that is no longer one rectangle,
    // though it still surrounds every line.
    HRGN pieces = CreateRectRgn(0, 0, 200, 200);
    HRGN corner = CreateRectRgn(199, 199, 200, 200);
    CombineRgn(pieces, pieces, corner, RGN_DIFF);
    auto topBytesClear = [](const std::vector<std::uint32_t>& pixels) {
        return std::all_of(pixels.begin(), pixels.end(),
                           [](std::uint32_t pixel) { return (pixel >> 24) == 0; });
    };
    for (std::size_t i = 0; i < std::size(kLineCalls); ++i) {
        // A null region removes the clip left by the previous round, so the plain picture is drawn
        // unclipped.
        SelectClipRgn(canvas.dc(), nullptr);
        const std::vector<std::uint32_t> plain = Drawn(canvas, kLineCalls[i]);
        SelectClipRgn(canvas.dc(), pieces);
        const std::vector<std::uint32_t> clipped = Drawn(canvas, kLineCalls[i]);
        EXPECT_EQ(plain, clipped) << i;
        EXPECT_TRUE(topBytesClear(plain)) << i;
        EXPECT_TRUE(topBytesClear(clipped)) << i;
    }
    // Lifts the clip from the canvas before the regions are deleted.
    SelectClipRgn(canvas.dc(), nullptr);
    DeleteObject(corner);
    DeleteObject(pieces);
}

} // namespace
