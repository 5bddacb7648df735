/*
 * Looks up three clipboard format ids by name, each held in a function-local static, so a format
 * is registered on the first call and later calls reuse the stored id.
 */
#include "framework/ClipboardFormats.h"

#include "platform/shell/Clipboard.h"

UINT GetObjectIconClipboardFormat() {
    static const UINT format = RegisterClipboardFormatW(L"Pellmark Application Object Icon");
    return format;
}

UINT GetDragInfoClipboardFormat() {
    static const UINT format = RegisterClipboardFormatW(L"Pellmark Application Drag Info");
    return format;
}

UINT GetObjectClipboardFormat() {
    static const UINT format = RegisterClipboardFormatW(L"Pellmark Application Object");
    return format;
}
