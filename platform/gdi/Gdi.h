/*
 * Declares a handle-based drawing interface in which the drawing state lives in a device context
 * and objects are made separately, then selected into it. Off-screen work follows a fixed order:
 * create a memory context, create a bitmap, select it and keep the handle that comes back, draw,
 * select the old handle again, then delete the bitmap and the context. InkMask in FrameControl.cpp
 * goes through this whole cycle. The functions are at global scope, while the classes behind the
 * handles are in platform::gdi.
 */
#pragma once
// The device-context drawing calls (GDI32): device contexts, pens, brushes, fonts, bitmaps,
// regions, palettes, shapes, raster operations and text, on Cairo image surfaces. Drawing is
// pixel-exact and never anti-aliased, except text, whose rendering is fixed process-wide
// (TextRendering.h).

#include "platform/gdi/GdiTypes.h"

// ---- Device contexts
HDC CreateCompatibleDC(HDC dc);
// Put the objects that were selected at the start back first, as the drawing code does before it
// deletes a temporary context.
BOOL DeleteDC(HDC dc);
// Returns the object that was selected before. Keep it: it is needed to free the new object from
// the context before DeleteObject.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The handle remains the context's own. It may be selected into a second context, as InkMask does
// with the font, but the borrower must not delete it.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Each save needs a matching RestoreDC. The pair brackets code that may change arbitrary state,
// such as the callback of DrawStateW.
int SaveDC(HDC dc);
// A saved value of -1 means the most recent save, which spares the caller from storing what SaveDC
// returned.
BOOL RestoreDC(HDC dc, int saved);
int GetDeviceCaps(HDC dc, int index);
BOOL GdiFlush();

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
// Replaces the origin and does not add to it; OffsetViewportOrgEx is the relative form. previous
// may be null when the old origin is not wanted.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
// Kept per context for the anisotropic mode; drawing does not scale by them (DeviceContext.h).
BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous);
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous);
BOOL GetViewportExtEx(HDC dc, SIZE* extent);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);

// A COLORREF has red in its low byte, the reverse of the pixel words in a DIB section: pure red is
// 0x0000FF here and 0xFF0000 in the pixels.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
// With TRANSPARENT, text leaves the pixels between its strokes alone; with OPAQUE they take the
// background colour.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// ---- Objects
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
HGDIOBJ GetStockObject(int index);
// An object should be selected out of its context before it is deleted.
BOOL DeleteObject(HGDIOBJ object);
// For a bitmap the buffer is a BITMAP, from which callers read the width and height. Clear the
// structure first so that it holds zeros if nothing is written.
int GetObjectW(HGDIOBJ object, int size, void* buffer);
DWORD GetObjectType(HGDIOBJ object);

// ---- Bitmaps
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Takes one plane of 1, 24 or 32 bits and at most 2^28 pixels. Null bits give a black bitmap;
// otherwise rows run from the top and are padded to 16 bits, not to the 32 bits of a DIB.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Only top-down sections (negative biHeight) of 32 bits per pixel: the bits are the surface
// the DC draws on, 0x00RRGGBB words, rows of width × 4 bytes.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// Works in three ways: with biBitCount 0 and null bits it describes the bitmap in the header, with
// a depth and null bits it fills in the image size and colour table, and with a buffer it also
// copies rows. A result of 0 means failure or that start lies past the last row.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
// Acts on the bitmap selected into dc, which must be a section reporting 8 bits or fewer. Returns
// the number of entries copied, 0 if there is no such bitmap or table entry.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
// Also recolours the pixels, since they hold colours and not indices. It replaces existing entries
// and cannot make the table longer.
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

// ---- Palettes
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
COLORREF GetNearestColor(HDC dc, COLORREF color);

// ---- Lines and shapes
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
// For ExtFloodFill: the given colour is the border at which the fill stops.
constexpr UINT FLOODFILLBORDER = 0;
// For ExtFloodFill: the given colour is the area to fill, and the fill stops where another colour
// begins.
constexpr UINT FLOODFILLSURFACE = 1;
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);

// ---- Raster operations
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Copies one to one; StretchBlt is the form that takes a separate source size.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop);
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                    int ySource, int widthSource, int heightSource, UINT transparent);

// ---- Clipping
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, RECT* box);
int GetClipRgn(HDC dc, HRGN region);
BOOL RectVisible(HDC dc, const RECT* rect);
BOOL PtVisible(HDC dc, int x, int y);

// ---- Regions
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
BOOL EqualRgn(HRGN region1, HRGN region2);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);

// ---- Text
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                 const int* dx);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size);
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, int* fit,
                           int* partialWidths, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
UINT GetOutlineTextMetricsW(HDC dc, UINT size, OUTLINETEXTMETRICW* metrics);
int GetTextFaceW(HDC dc, int size, LPWSTR face);
int GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, DWORD flags);
int GetTextCharset(HDC dc);
int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data);
