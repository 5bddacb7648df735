#pragma once
// Bitmaps, icons and cursors loaded from the program's resources or from files. An icon or
// cursor resource is a directory (RT_GROUP_ICON, RT_GROUP_CURSOR) naming one RT_ICON or
// RT_CURSOR image per size; the image closest to the requested size is taken and stretched
// to it. A missing resource gives null and ERROR_RESOURCE_NOT_FOUND (or the error of
// FindResourceW), bad bytes null and ERROR_INVALID_DATA.
//
// LR_SHARED hands out one handle per resource, size and flags for the life of the process;
// DeleteObject and DestroyIcon leave such handles alone. LoadBitmapW and LoadIconW share
// nothing and everything respectively, as callers expect: a loaded bitmap is the caller's to
// delete, a loaded icon is never destroyed.

#include "platform/base/Resources.h"
#include "platform/gdi/GdiTypes.h"

// The standard icons, drawn in the classic style; named with a null module.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// `type` IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR. cx and cy of 0 keep the image's own size,
// or with LR_DEFAULTSIZE take the system size of icons or cursors. With LR_LOADFROMFILE
// `name` is the path of a .bmp, .ico or .cur file. The bitmap flags are those of
// platform::CreateBitmapFromPackedDib.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// At the system icon size, shared.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

namespace platform {

// A cursor resource at the system cursor size, with its hot spot, shared; for LoadCursorW,
// which also knows the standard cursors.
HCURSOR LoadCursorResource(HINSTANCE instance, LPCWSTR name);

} // namespace platform
