/*
 * Forwards drawing, attribute and coordinate calls to GDI, using m_hDC to draw and change settings
 * and m_hAttribDC for most questions about them. Two maps tie handles to objects: Attach enters an
 * object in the permanent one, while FromHandle looks there first and otherwise makes a temporary
 * wrapper that lives until DeleteTempMap. Selecting a drawing object answers the one it replaced,
 * so that a caller can put it back. Whether a context is deleted or merely let go depends on
 * m_owned, which CreateCompatibleDC sets and Detach clears.
 */
#include "platform/afx/Dc.h"

#include "platform/afx/GdiObject.h"

#include <algorithm>
#include <map>

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Permanent entries point to objects that called Attach and belong to their callers; temporary
// ones point to wrappers FromHandle allocated, which DeleteTempMap deletes.
struct DcMaps {
    std::map<HDC, CDC*> permanent;
    std::map<HDC, CDC*> temporary;
};

// Never destroyed: contexts may outlive every other static object.
DcMaps& Maps() {
    static DcMaps* maps = new DcMaps;
    return *maps;
}

} // namespace

// A context that was only attached is still detached, so that the permanent map keeps no pointer
// to a dead object.
CDC::~CDC() {
    if (m_owned)
        DeleteDC();
    else if (m_hDC)
        Detach();
}

CDC* CDC::FromHandle(HDC hDC) {
    if (!hDC)
        return nullptr;
    DcMaps& maps = Maps();
    // An attached object wins over a temporary wrapper, so callers get back the very object that
    // holds the handle.
    if (auto it = maps.permanent.find(hDC); it != maps.permanent.end())
        return it->second;
    // The lookup inserts a null entry for a new handle, and the reference lets the wrapper be
    // stored straight into it. Asking again for the same handle gives the same wrapper until
    // DeleteTempMap runs.
    CDC*& slot = maps.temporary[hDC];
    if (!slot) {
        slot = new CDC;
        slot->m_hDC = slot->m_hAttribDC = hDC;
    }
    return slot;
}

// Pointers that FromHandle made up for unattached handles are dead after this call, so they must
// not be kept across it.
void CDC::DeleteTempMap() {
    auto temporary = std::move(Maps().temporary);
    Maps().temporary.clear();
    for (auto& entry : temporary) {
        // With its handle cleared first, the wrapper's destructor has nothing to detach, and the
        // context itself lives on.
        entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
        delete entry.second;
    }
}

// An object holds one context at a time: a null handle, or an object that already has one, is
// refused and nothing changes.
BOOL CDC::Attach(HDC hDC) {
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    Maps().permanent[hDC] = this;
    return TRUE;
}

// Ownership goes with the handle: after this, whoever took the answer must delete a context that
// was created here. Without a context the answer is null.
HDC CDC::Detach() {
    HDC hDC = m_hDC;
    if (hDC) {
        auto it = Maps().permanent.find(hDC);
        // Another object may have attached the same handle since and taken over the entry, which
        // must then stay.
        if (it != Maps().permanent.end() && it->second == this)
            Maps().permanent.erase(it);
    }
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)))
        return FALSE;
    // Set only once Attach has accepted the new handle; from here on DeleteDC and the destructor
    // delete the context.
    m_owned = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    // Read before Detach, which resets it. Detaching first also takes the handle out of the map
    // before GDI can give the same value to a new context.
    const bool owned = m_owned;
    HDC hDC = Detach();
    return owned ? ::DeleteDC(hDC) : TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int nSavedDC) {
    return ::RestoreDC(m_hDC, nSavedDC);
}

// ---- Objects

CGdiObject* CDC::SelectStockObject(int nIndex) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

namespace {

// A null object selects nothing (and answers null), as a caller putting back what it found
// before may hold none.
HGDIOBJ HandleOf(const CGdiObject* object) {
    return object != nullptr ? object->GetSafeHandle() : nullptr;
}

} // namespace

// The answer stands for the pen selected before. Select that one again before the new pen is
// destroyed, as GDI does not delete a pen that is still selected.
CPen* CDC::SelectObject(CPen* pPen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(pFont))));
}

// GDI accepts a bitmap only in a memory context, and in one context at a time; otherwise nothing
// is selected.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return CBitmap::FromHandle(
        static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(pBitmap))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(pObject)));
}

// Unlike the other overloads, null has an effect here: it removes the clipping region.
int CDC::SelectObject(CRgn* pRgn) {
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    return ::SelectObject(m_hDC, hObject);
}

// This and the next three ask m_hDC, the context SelectObject selects into.
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---- Attributes

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}

int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}

int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}

int CDC::SetROP2(int nDrawMode) {
    return ::SetROP2(m_hDC, nDrawMode);
}

int CDC::SetStretchBltMode(int nStretchMode) {
    return ::SetStretchBltMode(m_hDC, nStretchMode);
}

int CDC::SetPolyFillMode(int nPolyFillMode) {
    return ::SetPolyFillMode(m_hDC, nPolyFillMode);
}

UINT CDC::SetTextAlign(UINT nFlags) {
    return ::SetTextAlign(m_hDC, nFlags);
}

int CDC::SetMapMode(int nMapMode) {
    return ::SetMapMode(m_hDC, nMapMode);
}

int CDC::GetMapMode() const {
    return ::GetMapMode(m_hAttribDC);
}

// As with the other origin and extent calls, the answer is the old value, for putting back later;
// starting from zero keeps it defined if the call fails.
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT previous{};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetWindowOrg(POINT point) {
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::GetWindowOrg() const {
    POINT origin{};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return origin;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT previous{};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::SetViewportOrg(POINT point) {
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::GetViewportOrg() const {
    POINT origin{};
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return origin;
}

// Moves the origin relative to where it is: from (10, 20), an offset of (5, -5) leads to (15, 15)
// and answers (10, 20).
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    POINT previous{};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &previous);
    return previous;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    POINT previous{};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &previous);
    return previous;
}

// Extents count only in the MM_ISOTROPIC and MM_ANISOTROPIC mapping modes, so SetMapMode comes
// first. For MM_ISOTROPIC the window extent must be set before the viewport extent, which GDI
// adjusts to keep both axes at the same scale.
CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE previous{};
    ::SetWindowExtEx(m_hDC, cx, cy, &previous);
    return previous;
}

CSize CDC::GetWindowExt() const {
    SIZE extent{};
    ::GetWindowExtEx(m_hAttribDC, &extent);
    return extent;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE previous{};
    ::SetViewportExtEx(m_hDC, cx, cy, &previous);
    return previous;
}

CSize CDC::GetViewportExt() const {
    SIZE extent{};
    ::GetViewportExtEx(m_hAttribDC, &extent);
    return extent;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    POINT previous{};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

// A RECT is laid out as left, top, right, bottom, and so reads as two points, the opposite
// corners. Where the mapping flips an axis, top can come out greater than bottom.
void CDC::LPtoDP(LPRECT lpRect) const {
    LPtoDP(reinterpret_cast<POINT*>(lpRect), 2);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const {
    DPtoLP(reinterpret_cast<POINT*>(lpRect), 2);
}

// ---- Clipping

int CDC::SelectClipRgn(CRgn* pRgn) {
    // GDI copies the region, so pRgn may be changed or deleted afterwards. Its coordinates are
    // device units, while IntersectClipRect and ExcludeClipRect take logical ones.
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}

// A null region is valid only with RGN_COPY, where it restores the default clipping; the other
// modes combine pRgn with the region in force.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    return ::ExtSelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, nMode);
}

// Can only narrow the clipping; to widen it again, bracket the call with SaveDC and RestoreDC or
// select another region.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT lpRect) {
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The box is in logical units, and NULLREGION as the answer means that nothing drawn would show.
int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const {
    return ::RectVisible(m_hDC, lpRect);
}

// ---- Lines and shapes

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::MoveTo(POINT point) {
    return MoveTo(point.x, point.y);
}

// The end point itself is not drawn but becomes the current position: from (0, 0) to (5, 0),
// pixels 0 to 4 are set and the next line starts at 5.
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point) {
    return LineTo(point.x, point.y);
}

CPoint CDC::GetCurrentPosition() const {
    POINT position{};
    ::GetCurrentPositionEx(m_hAttribDC, &position);
    return position;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    return ::Polygon(m_hDC, lpPoints, nCount);
}

// Outlines with the current pen and fills with the current brush. The right and bottom edges are
// left out: 0, 0, 10, 10 reaches pixel 9 both ways.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// x3 and y3 are not a third point but the width and height of the ellipse that rounds the corners.
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The last two points need not lie on the curve: rays from the ellipse's centre through them mark
// where the arc starts and ends. Pie takes its points the same way.
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor) {
    return SetPixel(point.x, point.y, crColor);
}

// A point outside the clipping region answers CLR_INVALID, not a colour.
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const {
    return GetPixel(point.x, point.y);
}

// ---- Fills and frames

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, *pBrush);
}

// Draws an empty string with ETO_OPAQUE, which paints just the background over the rectangle, so
// no brush has to be made or selected.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // The far edges are exclusive: x 10 with cx 5 gives right 15 and fills columns 10 to 14.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FrameRect(m_hDC, lpRect, *pBrush);
}

void CDC::InvertRect(LPCRECT lpRect) {
    ::InvertRect(m_hDC, lpRect);
}

// Both objects are dereferenced, so neither may be null; the same goes for the brush of FillRect
// and FrameRect.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return ::FillRgn(m_hDC, *pRgn, *pBrush);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

// The second colour gets the top-right and bottom-left corners. At 0, 0 with cx 10 and cy 5, the
// top line covers columns 0 to 8 and the left one rows 0 to 3; then the right line fills column 9
// and the bottom one row 4, both at full length. The background colour is clrBottomRight
// afterwards.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

// Drawn by XOR, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon) {
    return DrawIcon(point.x, point.y, hIcon);
}

// The DST_ type is added here, so nFlags should carry only the DSS_ state. The brush is used only
// with DSS_MONO.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_ICON);
}

// With nTextLen 0 the system measures the string, which must then be null-terminated. Prefix text
// turns an ampersand into an underline for the next character; plain text shows it as it is.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText),
                        static_cast<WPARAM>(nTextLen), pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

// ---- Text

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount) {
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                     const int* lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     const int* lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

// An nCount of -1 takes the text up to its terminating null. With DT_CALCRECT nothing is drawn and
// lpRect is resized to fit the text instead.
int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

// Measures with the font selected in m_hAttribDC, so select the font before asking. The text
// counts as a single line: line breaks do not add height.
CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* lpMetrics) const {
    return ::GetTextMetricsW(m_hAttribDC, lpMetrics);
}

// ---- Blocks of pixels

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    // Combines the current brush with the pixels already there; dwRop must be an operation without
    // a source, such as PATCOPY or PATINVERT.
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// A null pSrcDC suits only operations that need no source, such as BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}

// Where the sizes differ, the mode set by SetStretchBltMode on this context decides how pixels are
// merged or dropped.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

namespace {

// XORs the brush into a frame lying inside rect, so that a second call with the same arguments
// takes it away again. A pixel painted twice in one call would revert, which is why the side
// strips leave the corners to the top and bottom ones.
void InvertFrame(HDC dc, const RECT& rect, SIZE size, HBRUSH brush) {
    const HGDIOBJ old = ::SelectObject(dc, brush);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int cx = std::min<int>(size.cx, width);
    const int cy = std::min<int>(size.cy, height);
    if (2 * cx == width && height >= 2 * cy) {
        // Edges that meet in the middle make the frame the whole rectangle (a slider's
        // outline): one pass over it.
        ::PatBlt(dc, rect.left, rect.top, width, height, PATINVERT);
        ::SelectObject(dc, old);
        return;
    }
    ::PatBlt(dc, rect.left, rect.top, width, cy, PATINVERT);
    ::PatBlt(dc, rect.left, rect.bottom - cy, width, cy, PATINVERT);
    // With height 50 and cy 4, the sides start at top + 4 and are 42 high; with height 8 the two
    // strips already meet and no sides are left to draw.
    if (height > 2 * cy) {
        ::PatBlt(dc, rect.left, rect.top + cy, cx, height - 2 * cy, PATINVERT);
        ::PatBlt(dc, rect.right - cx, rect.top + cy, cx, height - 2 * cy, PATINVERT);
    }
    ::SelectObject(dc, old);
}

} // namespace

// The brush is made on the first call and shared from then on, so callers must not delete it or
// change it.
CBrush* CDC::GetHalftoneBrush() {
    static CBrush* brush = [] {
        // One WORD for each row, since CreateBitmap expects rows padded to 16 bits even where only
        // 8 pixels are used.
        const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 1, rows);
        auto* made = new CBrush;
        // GDI's brush does not depend on the bitmap once made, so pattern may end with this
        // function.
        made->CreatePatternBrush(&pattern);
        return made;
    }();
    return brush;
}

// A drag starts with lpRectLast null, passes both rectangles on each move, and ends with lpRect
// null to clear the last frame.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
    CBrush* brush = pBrush != nullptr ? pBrush : GetHalftoneBrush();
    // The old frame vanishes only if it is inverted with the brush that drew it; pass pBrushLast
    // when the brush has changed since.
    CBrush* brushLast = pBrushLast != nullptr ? pBrushLast : brush;
    if (lpRectLast != nullptr) {
        InvertFrame(m_hDC, *lpRectLast, sizeLast, static_cast<HBRUSH>(brushLast->GetSafeHandle()));
    }
    if (lpRect != nullptr) {
        InvertFrame(m_hDC, *lpRect, size, static_cast<HBRUSH>(brush->GetSafeHandle()));
    }
}
