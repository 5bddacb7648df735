// Formatted text in a rectangle: lines, word breaks, tabs, mnemonic prefixes, end ellipsis,
// alignment and the calculated rectangle. Widths come from the same measurement as
// GetTextExtentPoint32, so a calculated rectangle always holds the text drawn in it.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/TextPainter.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

// One output line with its prefix marks already removed. The underline index counts in text, not
// in the raw string, and width is in pixels, so code that shortens text must update both, as
// EndEllipsis does.
struct Line {
    std::wstring text;
    int underline = -1; // index of the mnemonic character, -1 for none
    int width = 0;
};

// Removes the prefix marks of one line: "&x" underlines x, "&&" is "&".
Line StripPrefix(const std::wstring& raw, UINT flags) {
    Line line;
    if (flags & DT_NOPREFIX) {
        line.text = raw;
        return line;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A mark takes the next character with it, so the second "&" of "&&" is pushed as plain
        // text. The first mnemonic wins: "&Save &As" gives "Save As" with underline 0. A lone mark
        // at the end is dropped.
        if (raw[i] == L'&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != L'&' && line.underline < 0)
                line.underline = static_cast<int>(line.text.size());
        } else if (raw[i] == L'&') {
            continue;
        }
        line.text.push_back(raw[i]);
    }
    // Cleared after the marks are gone, so hiding the underline changes neither the text nor its
    // width.
    if (flags & DT_HIDEPREFIX)
        line.underline = -1;
    return line;
}

// Wrapping, ellipsis and drawing all measure through this class, so their positions agree. It
// keeps a reference to the face, which must outlive it, and divides by the tab width, which must
// be at least 1.
class Measure {
public:
    Measure(FontFace& face, int tabWidth) : face_(face), tabWidth_(tabWidth) {}
    // Width with tabs expanded to the next multiple of the tab width (when expanding).
    int Width(std::wstring_view text, bool expandTabs) {
        if (!expandTabs || text.find(L'\t') == std::wstring_view::npos)
            return face_.TextWidth(text);
        int x = 0;
        std::size_t start = 0;
        while (true) {
            std::size_t tab = text.find(L'\t', start);
            x += face_.TextWidth(text.substr(
                start, tab == std::wstring_view::npos ? std::wstring_view::npos : tab - start));
            if (tab == std::wstring_view::npos)
                return x;
            // Moves on even from a stop itself: with stops every 40 pixels, x = 39 goes to 40 and
            // x = 40 goes to 80.
            x = (x / tabWidth_ + 1) * tabWidth_;
            start = tab + 1;
        }
    }

private:
    FontFace& face_;
    int tabWidth_;
};

// Returns at least one element, so empty text still has the height of a line, and a trailing break
// adds an empty paragraph. In single-line mode breaks vanish with no space in their place:
// "a\r\nb" becomes "ab".
std::vector<std::wstring> SplitParagraphs(std::wstring_view text, bool singleLine) {
    std::vector<std::wstring> parts;
    if (singleLine) {
        std::wstring line;
        for (wchar_t c : text) {
            if (c != L'\r' && c != L'\n')
                line.push_back(c);
        }
        parts.push_back(line);
        return parts;
    }
    std::wstring current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            parts.push_back(current);
            current.clear();
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);
    return parts;
}

// Breaks a paragraph at spaces so each line fits; a word wider than the line stays whole.
std::vector<std::wstring> WrapParagraph(const std::wstring& paragraph, int width, Measure& measure,
                                        UINT flags) {
    std::vector<std::wstring> lines;
    bool expand = flags & DT_EXPANDTABS;
    std::size_t start = 0;
    // Each pass cuts one line. With characters 1 wide and a width of 5, "aa bb cc" tries "aa" (2),
    // "aa bb" (5) and "aa bb cc" (8), cuts at index 5, skips the space and goes on with "cc".
    while (start < paragraph.size()) {
        std::size_t end = start;
        std::size_t lastFit = std::wstring::npos;
        while (end < paragraph.size()) {
            std::size_t next = paragraph.find(L' ', end);
            std::size_t wordEnd = next == std::wstring::npos ? paragraph.size() : next;
            // Measured without the marks, which take no room when drawn; the returned pieces still
            // carry them for DrawTextExW to strip.
            std::wstring candidate =
                StripPrefix(paragraph.substr(start, wordEnd - start), flags).text;
            // The first word is accepted however wide it is, because lastFit is still npos.
            if (measure.Width(candidate, expand) > width && lastFit != std::wstring::npos)
                break;
            lastFit = wordEnd;
            if (next == std::wstring::npos) {
                end = paragraph.size();
                break;
            }
            end = next + 1;
        }
        std::size_t cut = lastFit == std::wstring::npos ? paragraph.size() : lastFit;
        lines.push_back(paragraph.substr(start, cut - start));
        start = cut;
        // Spaces at a break belong to neither line. The skip also keeps the loop moving when the
        // paragraph starts with a space before a word that is too wide: the cut then falls on
        // start itself.
        while (start < paragraph.size() && paragraph[start] == L' ')
            ++start;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

// Shortens the line until it and "..." fit the width.
void EndEllipsis(Line& line, int width, Measure& measure, bool expand) {
    if (line.width <= width)
        return;
    static const std::wstring dots = L"...";
    std::wstring text = line.text;
    // If even the dots do not fit, the text runs empty and the dots stay, wider than the box.
    while (!text.empty() && measure.Width(text + dots, expand) > width)
        text.pop_back();
    // A mnemonic that was cut off must not leave its underline beneath the dots.
    if (line.underline >= static_cast<int>(text.size()))
        line.underline = -1;
    line.text = text + dots;
    line.width = measure.Width(line.text, expand);
}

} // namespace

// Builds and measures all lines first, then either reports the rectangle or draws. Null text is
// accepted with length 0 and counts as one empty line; a negative length means null-terminated
// text. Returns 0 on unusable arguments, otherwise the text height, counted from rect->top when a
// single line is drawn with DT_VCENTER or DT_BOTTOM.
int DrawTextExW(HDC handle, LPWSTR text, int length, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect || (!text && length != 0))
        return 0;
    TextPainter painter(*dc);
    if (!painter.IsValid())
        return 0;
    std::wstring_view all =
        text ? (length < 0 ? std::wstring_view(text)
                           : std::wstring_view(text, static_cast<std::size_t>(length)))
             : std::wstring_view();
    FontFace& face = painter.Face();
    const FontFace::Metrics& metrics = face.GetMetrics();
    int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    if (params && params->iTabLength > 0)
        tabChars = params->iTabLength;
    if (tabChars <= 0)
        tabChars = 8;
    Measure measure(face, std::max(1, tabChars * metrics.aveCharWidth));
    UINT flags = format;
    // With DT_TABSTOP these bits hold the tab width in average characters, but they double as
    // flags. Left in place, a tab width of 4 (0x400) would be taken for DT_CALCRECT and nothing
    // would be drawn.
    if (flags & DT_TABSTOP)
        flags &= ~0xFF00u;
    bool single = flags & DT_SINGLELINE;
    bool expand = flags & DT_EXPANDTABS;
    int leftMargin = params ? params->iLeftMargin : 0;
    int rightMargin = params ? params->iRightMargin : 0;
    RECT box{rect->left + leftMargin, rect->top, rect->right - rightMargin, rect->bottom};
    int boxWidth = std::max(0, static_cast<int>(box.right - box.left));

    std::vector<Line> lines;
    for (const std::wstring& paragraph : SplitParagraphs(all, single)) {
        std::vector<std::wstring> pieces;
        if (!single && (flags & DT_WORDBREAK))
            pieces = WrapParagraph(paragraph, boxWidth, measure, flags);
        else
            pieces.push_back(paragraph);
        for (const std::wstring& piece : pieces) {
            Line line = StripPrefix(piece, flags);
            line.width = measure.Width(line.text, expand);
            if (flags & DT_END_ELLIPSIS)
                EndEllipsis(line, boxWidth, measure, expand);
            lines.push_back(line);
        }
    }
    int lineHeight =
        metrics.Height() + ((flags & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    int total = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    if (params)
        params->uiLengthDrawn = static_cast<UINT>(all.size());

    if (flags & DT_CALCRECT) {
        // Both margins are included, so drawing with the same params leaves room for the widest
        // line: left 10, margins 4 and 6, widest 50 give 14 + 50 + 6 = 70.
        rect->right = box.left + widest + rightMargin;
        rect->bottom = rect->top + total;
        return total;
    }

    // Example: top 20, bottom 50 and a total of 16 centre at 20 + (30 - 16) / 2 = 27. Text taller
    // than the box starts above it.
    int top = box.top;
    if (single && (flags & DT_VCENTER))
        top = box.top + (box.bottom - box.top - total) / 2;
    else if (single && (flags & DT_BOTTOM))
        top = box.bottom - total;
    std::optional<RECT> limit;
    if (!(flags & DT_NOCLIP))
        limit = dc->ToSurface(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom));
    bool underlineOnly = flags & DT_PREFIXONLY;
    int y = top;
    for (const Line& line : lines) {
        int x = box.left;
        if (flags & DT_CENTER)
            x = box.left + (boxWidth - line.width) / 2;
        else if (flags & DT_RIGHT)
            x = box.right - line.width;
        int sx = x + dc->DX();
        int sy = y + dc->DY();
        if (!underlineOnly) {
            if (dc->St().bkMode == OPAQUE)
                painter.FillRect(RECT{sx, sy, sx + line.width, sy + metrics.Height()},
                                 dc->St().bkColor, limit);
            if (expand && line.text.find(L'\t') != std::wstring::npos) {
                std::size_t start = 0;
                while (start <= line.text.size()) {
                    std::size_t tab = line.text.find(L'\t', start);
                    std::wstring part = line.text.substr(
                        start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
                    // Past the first part, the measured prefix ends in a tab, so the offset lands
                    // on that tab's stop.
                    int offset = measure.Width(line.text.substr(0, start), true);
                    painter.Draw(sx + offset, sy, part, dc->St().textColor, limit, sx, sy);
                    if (tab == std::wstring::npos)
                        break;
                    start = tab + 1;
                }
            } else {
                painter.Draw(sx, sy, line.text, dc->St().textColor, limit, sx, sy);
            }
        }
        if (line.underline >= 0) {
            std::wstring_view lineText(line.text);
            // Both ends are measured from the start of the line, so tabs before the mnemonic
            // count.
            int from =
                measure.Width(lineText.substr(0, static_cast<std::size_t>(line.underline)), expand);
            int to = measure.Width(lineText.substr(0, static_cast<std::size_t>(line.underline) + 1),
                                   expand);
            int uy = sy + metrics.ascent + 1;
            painter.FillRect(RECT{sx + from, uy, sx + to, uy + 1}, dc->St().textColor, limit);
        }
        y += lineHeight;
    }
    if (single && (flags & (DT_VCENTER | DT_BOTTOM)))
        return top - rect->top + total;
    return total;
}

// The cast only fits the signature: DrawTextExW reads the text through a view and does not write
// to it.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
    return DrawTextExW(dc, const_cast<LPWSTR>(text), length, rect, format, nullptr);
}
