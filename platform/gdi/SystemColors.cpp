// The classic colour scheme and metrics, fixed so every machine draws the same.

#include "platform/base/LastError.h"
#include "platform/gdi/GdiBrush.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/SystemColorScheme.h"
#include "platform/gdi/UserDraw.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

using namespace platform::gdi;

namespace {

// The highest index plus one: COLOR_MENUBAR is 30, so the scheme has 31 entries, and every range
// check below uses this count.
constexpr int kColorCount = COLOR_MENUBAR + 1;

// The position of a row is its COLOR_ index, so rows must keep their order, and the unused slot
// has to stay to keep the hot-tracked item at 26. A row left out would still compile: those after
// it would shift down by one and the last entry would become 0, which is black.
constexpr std::array<COLORREF, kColorCount> kColors = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // desktop
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3-D dark shadow
    RGB(212, 208, 200), // 3-D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(181, 181, 181), // (unused slot)
    RGB(0, 0, 128),     // hot-tracked item
    RGB(166, 202, 240), // gradient of the active caption
    RGB(192, 192, 192), // gradient of the inactive caption
    RGB(10, 36, 106),   // flat menu highlight
    RGB(212, 208, 200), // flat menu bar
};

// The scheme in force: the classic one until SetSystemColors changes it.
std::array<COLORREF, kColorCount>& Scheme() {
    // A copy, made on the first call, so kColors itself stays unchanged for ResetSystemColors to
    // go back to.
    static std::array<COLORREF, kColorCount> scheme = kColors;
    return scheme;
}

// The shared brush of each colour, by the same index as the scheme. An entry is null until
// GetSysColorBrush is first asked for it; SetSystemColors recolours just the entries that are
// filled.
std::array<HBRUSH, kColorCount>& SchemeBrushes() {
    static std::array<HBRUSH, kColorCount> brushes{};
    return brushes;
}

// The face name is copied up to LF_FACESIZE - 1 characters into a zeroed structure, so it ends in
// a zero whatever its length. The negative height asks for characters 11 units high rather than a
// cell of that height.
LOGFONTW UiFont(LONG weight) {
    LOGFONTW font{};
    font.lfHeight = -11;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(font.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    return font;
}

} // namespace

// An index outside the scheme answers 0, which is also the value of black, so a caller cannot tell
// the two apart by the result.
DWORD GetSysColor(int index) {
    if (index < 0 || index >= kColorCount)
        return 0;
    return Scheme()[static_cast<std::size_t>(index)];
}

namespace platform {

// Applies the pairs in order, so of two entries for one index the later wins. The arguments are
// checked before anything changes, and a count of 0 succeeds even with null arrays.
bool SetSystemColors(int count, const int* indexes, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indexes || !colors)))
        return false;
    for (int i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index < 0 || index >= kColorCount)
            continue;
        // Keeps the three colour bytes and drops the top one, which can carry flags in a COLORREF:
        // 0x02FF0000 is stored as 0x00FF0000.
        const COLORREF color = colors[i] & 0xFFFFFFu;
        Scheme()[static_cast<std::size_t>(index)] = color;
        // The shared brush of the colour follows it, as its users keep its handle.
        if (HBRUSH brush = SchemeBrushes()[static_cast<std::size_t>(index)]) {
            // The colour is written into the existing brush object rather than a new brush being
            // made. A colour whose brush was never asked for needs nothing here, as
            // GetSysColorBrush reads the scheme when it creates one.
            if (auto* object = ObjectTable::Instance().Find<GdiBrush>(brush, ObjectKind::Brush))
                object->color = color;
        }
    }
    return true;
}

// Goes through SetSystemColors with every index instead of copying the table over the scheme,
// because brushes already handed out must get their classic colours back too.
void ResetSystemColors() {
    std::vector<int> indexes;
    for (int i = 0; i < kColorCount; ++i)
        indexes.push_back(i);
    SetSystemColors(kColorCount, indexes.data(), kColors.data());
}

} // namespace platform

// Makes the brush on the first request and answers the same handle from then on; an index outside
// the scheme gives null.
HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= kColorCount)
        return nullptr;
    // A reference into the table, so that the assignment below is what later calls and
    // SetSystemColors find.
    HBRUSH& slot = SchemeBrushes()[static_cast<std::size_t>(index)];
    if (!slot) {
        // Takes the colour in force now, not the classic one, so a brush first requested after a
        // scheme change starts out right.
        auto brush = std::make_unique<GdiBrush>(BS_SOLID, GetSysColor(index), 0);
        // Marked while this function still owns the object, before AddObject takes it and its
        // handle can reach a caller.
        brush->MakePermanent();
        slot = AddObject<HBRUSH>(std::move(brush));
    }
    return slot;
}

// Fixed sizes, except for those that follow the display. An unknown index answers 0, the same as
// the metrics that really are 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED:
        return platform::DisplayWidth();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
        return platform::DisplayHeight();
    case SM_CYFULLSCREEN:
        // The display without one caption, the 19 that SM_CYCAPTION answers: a height of 600 gives
        // 581. The width counterpart, SM_CXFULLSCREEN, loses nothing.
        return platform::DisplayHeight() - 19;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
        return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return 12;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    default:
        return 0;
    }
}

// Answers queries only, ignoring the second and fourth arguments. Each supported action writes
// through `data`, so null is refused before the switch; the type written depends on the action,
// and the caller's buffer must match it.
BOOL SystemParametersInfoW(UINT action, UINT, void* data, UINT) {
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
        auto* metrics = static_cast<NONCLIENTMETRICSW*>(data);
        // The caller states the size of its structure in cbSize. It must match before any field is
        // written, or a shorter structure would be written past its end.
        if (metrics->cbSize != sizeof(NONCLIENTMETRICSW)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        metrics->iBorderWidth = 1;
        metrics->iScrollWidth = 16;
        metrics->iScrollHeight = 16;
        // Caption and menu heights are 18 here and the small caption's is 14, each one less than
        // GetSystemMetrics answers (19 and 15). Change the two places together.
        metrics->iCaptionWidth = 18;
        metrics->iCaptionHeight = 18;
        metrics->lfCaptionFont = UiFont(FW_BOLD);
        metrics->iSmCaptionWidth = 12;
        metrics->iSmCaptionHeight = 14;
        metrics->lfSmCaptionFont = UiFont(FW_BOLD);
        metrics->iMenuWidth = 18;
        metrics->iMenuHeight = 18;
        metrics->lfMenuFont = UiFont(FW_NORMAL);
        metrics->lfStatusFont = UiFont(FW_NORMAL);
        metrics->lfMessageFont = UiFont(FW_NORMAL);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        *static_cast<LOGFONTW*>(data) = UiFont(FW_NORMAL);
        return TRUE;
    case SPI_GETWORKAREA:
        *static_cast<RECT*>(data) = platform::DisplayWorkArea();
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        *static_cast<UINT*>(data) = 3;
        return TRUE;
    case SPI_GETMENUSHOWDELAY:
        *static_cast<DWORD*>(data) = 400;
        return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETKEYBOARDCUES:
        *static_cast<BOOL*>(data) = TRUE;
        return TRUE;
    case SPI_GETMENUANIMATION:
    case SPI_GETMENUFADE:
    case SPI_GETFLATMENU:
    case SPI_GETDROPSHADOW:
        *static_cast<BOOL*>(data) = FALSE;
        return TRUE;
    // Any other action, including those that would set a value, fails with the same error as a bad
    // argument.
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
