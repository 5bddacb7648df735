// Printer device contexts (see PrinterDc.h).

#include "platform/shell/PrinterDc.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/shell/PrinterDevice.h"

#include <cwctype>

using platform::shell::PrinterDevice;

namespace {

constexpr int kDpi = 600;

PrinterDevice* Printer(HDC hdc) {
    auto* device = dynamic_cast<PrinterDevice*>(platform::GetDCDevice(hdc));
    if (!device)
        SetLastError(ERROR_INVALID_HANDLE);
    return device;
}

bool IsSpooler(LPCWSTR driver) {
    if (!driver)
        return true;
    std::wstring name = driver;
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(c));
    return name == L"WINSPOOL";
}

// Where drawing goes between pages: a 1x1 image, so that measuring works before a page.
cairo_surface_t* IdleSurface() {
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
}

} // namespace

HDC CreateDCW(LPCWSTR lpszDriver, LPCWSTR lpszDevice, LPCWSTR, const DEVMODEW* pdm) {
    if (!IsSpooler(lpszDriver) || !lpszDevice || !platform::shell::IsPrinter(lpszDevice)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    const DEVMODEW mode = pdm ? *pdm : platform::shell::DefaultDevMode(lpszDevice);
    cairo_surface_t* idle = IdleSurface();
    HDC dc = platform::CreateSurfaceDC(idle, POINT{0, 0});
    cairo_surface_destroy(idle);
    if (!dc)
        return nullptr;
    platform::SetDCLogPixels(dc, kDpi);
    platform::SetDCDevice(dc, std::make_unique<PrinterDevice>(lpszDevice, mode));
    return dc;
}

HDC CreateICW(LPCWSTR lpszDriver, LPCWSTR lpszDevice, LPCWSTR lpszOutput, const DEVMODEW* pdm) {
    return CreateDCW(lpszDriver, lpszDevice, lpszOutput, pdm);
}

int StartDocW(HDC hdc, const DOCINFOW* lpdi) {
    PrinterDevice* printer = Printer(hdc);
    if (!printer || printer->InDocument())
        return SP_ERROR;
    const std::wstring name = lpdi && lpdi->lpszDocName ? lpdi->lpszDocName : L"";
    const std::wstring output = lpdi && lpdi->lpszOutput ? lpdi->lpszOutput : L"";
    static int jobs = 0;
    return printer->StartDocument(name, output) ? ++jobs : SP_ERROR;
}

int StartPage(HDC hdc) {
    PrinterDevice* printer = Printer(hdc);
    cairo_surface_t* page = printer ? printer->StartPage() : nullptr;
    if (!page)
        return SP_ERROR;
    platform::SetDCSurface(hdc, page, POINT{0, 0});
    return 1;
}

int EndPage(HDC hdc) {
    PrinterDevice* printer = Printer(hdc);
    if (!printer || !printer->InPage())
        return SP_ERROR;
    cairo_surface_t* idle = IdleSurface();
    platform::SetDCSurface(hdc, idle, POINT{0, 0});
    cairo_surface_destroy(idle);
    return printer->EndPage() ? 1 : SP_ERROR;
}

int EndDoc(HDC hdc) {
    PrinterDevice* printer = Printer(hdc);
    if (!printer || !printer->InDocument())
        return SP_ERROR;
    if (printer->InPage() && EndPage(hdc) == SP_ERROR) {
        printer->Abort();
        return SP_ERROR;
    }
    return printer->EndDocument() ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
    PrinterDevice* printer = Printer(hdc);
    if (!printer || !printer->InDocument())
        return SP_ERROR;
    cairo_surface_t* idle = IdleSurface();
    platform::SetDCSurface(hdc, idle, POINT{0, 0});
    cairo_surface_destroy(idle);
    printer->Abort();
    return 1;
}

int Escape(HDC hdc, int nEscape, int, LPCSTR, LPVOID lpvOutData) {
    auto* device = dynamic_cast<PrinterDevice*>(platform::GetDCDevice(hdc));
    if (!device || !lpvOutData)
        return 0;
    const int xIndex = nEscape == GETPHYSPAGESIZE ? PHYSICALWIDTH : PHYSICALOFFSETX;
    const int yIndex = nEscape == GETPHYSPAGESIZE ? PHYSICALHEIGHT : PHYSICALOFFSETY;
    if (nEscape != GETPHYSPAGESIZE && nEscape != GETPRINTINGOFFSET)
        return 0;
    *static_cast<POINT*>(lpvOutData) = POINT{*device->Caps(xIndex), *device->Caps(yIndex)};
    return 1;
}
