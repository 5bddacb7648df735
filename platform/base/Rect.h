/*
 * Gives the plain SIZE, POINT and RECT structs constructors, operators and named helpers through
 * derived classes. These add no data and no virtual functions, so an object can stand wherever its
 * base struct is expected. Sizes and points do their arithmetic inline, while CRect mostly
 * forwards to the global rectangle functions declared first, with itself as source or destination.
 * Edges are stored as given, so code that may have crossed them calls NormalizeRect before it
 * relies on Width or Height.
 */
#pragma once
// Points, sizes and rectangles with the class library's helpers, and the rectangle functions
// they rest on. A rectangle includes its left and top edges and excludes its right and bottom
// ones; it is empty when it has no width or no height.

#include "platform/base/WinTypes.h"

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using LPSIZE = SIZE*;

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
// The overlap; empty (all zero) and FALSE when there is none.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The bounding rectangle of the non-empty ones; empty and FALSE when both are empty.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// Source 1 without source 2, where that is a rectangle (source 2 spans source 1 completely
// in one direction and covers one of its ends); else source 1 unchanged. FALSE when empty.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

class CPoint;

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {} // NOLINT
    // Explicit, because a position and an extent share a layout but not a meaning; the conversion
    // from SIZE above stays implicit.
    explicit CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

    void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }
    bool operator==(const SIZE& size) const { return cx == size.cx && cy == size.cy; }
    // Gives two CSize operands an exact match. With the SIZE overload alone, C++20 would also try
    // the operands reversed and find both ways equally good, which is ambiguous.
    bool operator==(const CSize& size) const { return cx == size.cx && cy == size.cy; }
    CSize& operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    CSize& operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

// A point built from a message parameter keeps its sign: 0x0014FFF6 becomes (-10, 20). Without the
// SHORT casts the low word would read as 65526, which breaks positions left of or above the
// origin.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {} // NOLINT
    explicit CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // The signed low and high words of a message's point parameter.
    explicit CPoint(LPARAM dwPoint)
        : POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(dwPoint))),
                static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(dwPoint)))} {}

    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }
    void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    bool operator==(const POINT& point) const { return x == point.x && y == point.y; }
    bool operator==(const CPoint& point) const { return x == point.x && y == point.y; }
    CPoint& operator+=(SIZE size) {
        Offset(size);
        return *this;
    }
    CPoint& operator-=(SIZE size) {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    CPoint& operator+=(POINT point) {
        Offset(point);
        return *this;
    }
    CPoint& operator-=(POINT point) {
        Offset(-point.x, -point.y);
        return *this;
    }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The operand type picks the result: the difference of two points is an extent, while a point
    // minus a SIZE is again a point.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {} // NOLINT
    // Dereferences at once, so the pointer must not be null.
    explicit CRect(LPCRECT lpSrcRect) : RECT(*lpSrcRect) {}
    // The far edges are sums: point (10, 20) with size (30, 40) gives (10, 20, 40, 60), so Width()
    // returns the 30 passed in.
    CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative while left and right are crossed.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Lets a CRect be passed directly to functions taking a rectangle pointer. The pointer refers
    // to this object and is valid no longer than it is.
    operator LPRECT() { return this; }        // NOLINT
    operator LPCRECT() const { return this; } // NOLINT

    // The leading :: is needed here and in the other forwarders: inside the class the plain name
    // would find the member itself.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 9) is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) {
        ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }

    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { ::InflateRect(this, size.cx, size.cy); }
    // The four fields serve as amounts for the four sides, not as coordinates.
    void InflateRect(LPCRECT lpRect) {
        InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Positive amounts move each side outward: (10, 10, 20, 20) with 1, 2, 3, 4 becomes (9, 8, 23,
    // 24).
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { ::InflateRect(this, -size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) {
        DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Nothing stops the edges from crossing: (0, 0, 10, 10) deflated by 6 on each side becomes (6,
    // 6, 4, 4), with a width of -2.
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { ::OffsetRect(this, point.x, point.y); }
    void OffsetRect(SIZE size) { ::OffsetRect(this, size.cx, size.cy); }
    void MoveToX(int x) {
        // The right edge must come first, since Width() still needs the old left. Moving 10..30 to
        // 50 gives 50..70; with left set first, the width would come out as -20.
        right = x + Width();
        left = x;
    }
    void MoveToY(int y) {
        bottom = y + Height();
        top = y;
    }
    void MoveToXY(int x, int y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    // Swaps the edges so that left <= right and top <= bottom.
    void NormalizeRect();

    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
    // Taking (0, 0, 4, 10) from (0, 0, 10, 10) leaves (4, 0, 10, 10), which replaces this
    // rectangle.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != FALSE; }
    bool operator==(const CRect& rect) const { return ::EqualRect(this, &rect) != FALSE; }
    CRect& operator+=(POINT point) {
        OffsetRect(point);
        return *this;
    }
    CRect& operator+=(SIZE size) {
        OffsetRect(size);
        return *this;
    }
    CRect& operator-=(POINT point) {
        OffsetRect(-point.x, -point.y);
        return *this;
    }
    CRect& operator-=(SIZE size) {
        OffsetRect(-size.cx, -size.cy);
        return *this;
    }
    CRect& operator&=(const RECT& rect) {
        // This rectangle is both a source and the destination, so the source is copied to keep the
        // result independent of the order in which the function reads and writes.
        const CRect copy(*this);
        ::IntersectRect(this, &copy, &rect);
        return *this;
    }
    CRect& operator|=(const RECT& rect) {
        const CRect copy(*this);
        ::UnionRect(this, &copy, &rect);
        return *this;
    }
    // Works on a temporary copy, so this rectangle is unchanged; the reference that += returns is
    // copied into the result before the temporary ends.
    CRect operator+(POINT point) const { return CRect(*this) += point; }
    CRect operator-(POINT point) const { return CRect(*this) -= point; }
    CRect operator+(SIZE size) const { return CRect(*this) += size; }
    CRect operator-(SIZE size) const { return CRect(*this) -= size; }
    CRect operator&(const RECT& rect) const { return CRect(*this) &= rect; }
    CRect operator|(const RECT& rect) const { return CRect(*this) |= rect; }
};
