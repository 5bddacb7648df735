/*
 * Wraps GDI handles in C++ objects and tracks which object stands for which handle. Creation
 * methods pass their handle to Attach, which records the object in a permanent map; Detach removes
 * that record, and DeleteObject, which the destructor also runs, detaches before it deletes the
 * handle. FromHandle prefers the permanent object of a handle and otherwise makes a temporary
 * wrapper, which DeleteTempMap later drops while leaving the handle alive. Font sizes in points
 * are converted to logical units before creation, and the region operations work in place on a
 * handle that must already exist.
 */
#include "platform/afx/GdiObject.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/base/Resources.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <utility>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

namespace {

struct GdiMaps {
    // One entry per handle: attaching a handle that another object already holds makes the later
    // object the one found.
    std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
    // Temporaries are made of the class that was asked for, so that they are what they say.
    std::map<std::pair<std::type_index, HGDIOBJ>, CGdiObject*> temporary;
};

// Never destroyed: objects may outlive every other static object.
GdiMaps& Maps() {
    static GdiMaps* maps = new GdiMaps;
    return *maps;
}

} // namespace

// A permanent object is returned only if it really is a T. Asking for a CBrush with the handle of
// an attached CPen fails the cast and falls through to a temporary CBrush, kept apart from other
// wrappers of that handle by its type key.
template <class T> T* CGdiObject::TypedFromHandle(HGDIOBJ hObject) {
    if (!hObject)
        return nullptr;
    GdiMaps& maps = Maps();
    if (auto it = maps.permanent.find(hObject); it != maps.permanent.end()) {
        if (auto* object = dynamic_cast<T*>(it->second))
            return object;
    }
    // Indexing inserts a null slot on first use, and the reference lets the new wrapper be stored
    // without a second lookup. Later calls with the same class and handle return the same wrapper.
    CGdiObject*& slot = maps.temporary[{std::type_index(typeid(T)), hObject}];
    if (!slot) {
        auto* object = new T;
        // Set directly instead of through Attach, so a temporary never enters the permanent map.
        object->m_hObject = hObject;
        slot = object;
    }
    return static_cast<T*>(slot);
}

CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return TypedFromHandle<CGdiObject>(hObject);
}

// Pointers that FromHandle made as temporaries dangle after this call, so they must not be kept
// across it; attached objects are unaffected.
void CGdiObject::DeleteTempMap() {
    // The map is emptied before any wrapper is deleted, so no lookup can meet a dead one. The
    // clear is there because a moved-from map has no guaranteed content.
    auto temporary = std::move(Maps().temporary);
    Maps().temporary.clear();
    for (auto& entry : temporary) {
        // Must come before the delete: the destructor calls DeleteObject, which would otherwise
        // destroy a handle the wrapper does not own.
        entry.second->m_hObject = nullptr;
        delete entry.second;
    }
}

// Refuses a null handle, so a failed creation call comes out as FALSE, and refuses when this
// object already holds one.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    Maps().permanent[hObject] = this;
    return TRUE;
}

// The caller takes over the handle, or gets null if there was none. The map entry is erased only
// if it still names this object, since a later Attach of the same handle may have replaced it.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    if (hObject) {
        auto it = Maps().permanent.find(hObject);
        if (it != Maps().permanent.end() && it->second == this)
            Maps().permanent.erase(it);
    }
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detaching first removes the map entry while the handle is still valid; the system may reuse
    // a freed handle value, and a stale entry would then give this object for it.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    // Stock objects belong to the system, and deleting one does nothing, so the usual cleanup can
    // run on them too.
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

// ---- Pens

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    // A constructor cannot report failure; the object is then left without a handle.
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen) {
    return TypedFromHandle<CPen>(hPen);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(LOGPEN* lpLogPen) {
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const {
    return GetObject(sizeof(LOGPEN), pLogPen);
}

// ---- Brushes

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
    CreateHatchBrush(nIndex, crColor);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return TypedFromHandle<CBrush>(hBrush);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

// The brush is a shared one owned by the system, not a new one made for this object.
BOOL CBrush::CreateSysColorBrush(int nIndex) {
    return Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// ---- Fonts

CFont* CFont::FromHandle(HFONT hFont) {
    return TypedFromHandle<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
    return Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCWSTR lpszFacename) {
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, so 120 means 12 points. lfHeight carries it unconverted to
// CreatePointFontIndirect.
BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfHeight = nPointSize;
    // Copies at most LF_FACESIZE - 1 characters, so the zeroed structure keeps its terminator; a
    // null name leaves the face empty.
    for (int i = 0; lpszFaceName && lpszFaceName[i] && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = lpszFaceName[i];
    return CreatePointFontIndirect(&font, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC) {
    // Without a DC, a temporary memory DC matching the screen supplies the resolution and is
    // deleted below.
    HDC dc = pDC ? pDC->m_hAttribDC : ::CreateCompatibleDC(nullptr);
    LOGFONTW font = *lpLogFont;
    // Tenths of a point at the device's resolution, rounded, then in its logical units.
    const double pixels = std::round(::GetDeviceCaps(dc, LOGPIXELSY) * font.lfHeight / 720.0);
    // At 96 dots per inch, 120 tenths give 96 * 120 / 720 = 16 pixels. Converting two points and
    // subtracting cancels any shifted origin, and the absolute value copes with an upward y axis.
    // The minus sign asks for character height instead of cell height, so the default mapping mode
    // ends with -16.
    POINT size[2] = {{0, static_cast<LONG>(pixels)}, {0, 0}};
    ::DPtoLP(dc, size, 2);
    font.lfHeight = -std::abs(size[0].y - size[1].y);
    if (!pDC)
        ::DeleteDC(dc);
    return CreateFontIndirect(&font);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const {
    return GetObject(sizeof(LOGFONTW), pLogFont);
}

// ---- Bitmaps

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return TypedFromHandle<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
    return Attach(
        ::LoadBitmapW(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    // The id travels inside the pointer value, so both overloads share one lookup.
    return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(BITMAP* lpBitmap) {
    return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes,
                        lpBitmap->bmBitsPixel, lpBitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // A memory DC that still has its initial bitmap selected is monochrome, and so is a bitmap
    // made compatible with it.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    return GetObject(sizeof(BITMAP), pBitMap);
}

// ---- Regions

CRgn* CRgn::FromHandle(HRGN hRgn) {
    return TypedFromHandle<CRgn>(hRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    // The right and bottom edges lie outside the region: 0, 0, 10, 10 covers pixels 0 to 9 each
    // way.
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    ::SetRectRgn(*this, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The result replaces this object's region, so one must exist beforehand, even if empty. With
// RGN_DIFF, 0, 0, 10, 10 minus 5, 0, 10, 10 leaves 0, 0, 5, 10. The return value tells the kind of
// region, or ERROR.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(*this, pRgn1 ? static_cast<HRGN>(*pRgn1) : nullptr,
                        pRgn2 ? static_cast<HRGN>(*pRgn2) : nullptr, nCombineMode);
}

// Copies the shape into the existing handle, so the two objects stay independent afterwards.
int CRgn::CopyRgn(const CRgn* pRgnSrc) {
    return ::CombineRgn(*this, *pRgnSrc, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
    return ::EqualRgn(*this, *pRgn);
}

int CRgn::OffsetRgn(int x, int y) {
    return ::OffsetRgn(*this, x, y);
}

int CRgn::OffsetRgn(POINT point) {
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    return ::GetRgnBox(*this, lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::PtInRegion(POINT point) const {
    return PtInRegion(point.x, point.y);
}

// True as soon as some part of the rectangle overlaps the region; it need not lie wholly inside.
BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
    return ::RectInRegion(*this, lpRect);
}
