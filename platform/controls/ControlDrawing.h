#pragma once
// Drawing pieces the controls share in the classic look.

#include "platform/gdi/GdiTypes.h"

#include <string_view>

namespace platform::controls {

// Text with DrawText's format; disabled text is embossed (highlight offset by one pixel
// under shadow), enabled text uses the DC's text colour. The background is left alone.
void DrawControlText(HDC dc, std::wstring_view text, RECT rect, UINT format, bool enabled);

// A solid rectangle of a colour.
void FillColor(HDC dc, const RECT& rect, COLORREF color);

// The thin dotted focus rectangle.
void DrawFocus(HDC dc, RECT rect);

// The round box of a radio button, 12 pixels across, at the rectangle's top-left corner:
// a sunken ring around a white (or, pressed or disabled, grey) face with a dot when checked.
void DrawRadioBox(HDC dc, POINT topLeft, bool checked, bool enabled, bool pushed);

// The track of scroll bars: a fine checker of button highlight and face.
HBRUSH ScrollTrackBrush();

} // namespace platform::controls
