#pragma once
// Printer device contexts. A printer DC counts 600 printer pixels to the inch; every EndPage
// adds its page to a PDF (Cairo's PDF surface), at the paper's size. A page stays vector (GDI+
// paths, images and text with its fonts embedded; copies of colours, brushes and bitmaps) until
// a call needs its pixels (other mix modes and raster operations, icons, text of the old
// interface): from there on that page is a 600-dpi image (see PrinterDevice.h).
// Printing to "PDF" writes the file DOCINFOW::lpszOutput names (else a new file
// "<document>.pdf" in the home folder), through the atomic writer at EndDoc; a place where no
// file can be made fails StartDoc and creates nothing. Printing to a CUPS printer hands a
// temporary PDF to `lp -d NAME` at EndDoc.
// The printable area is the whole sheet: the physical offsets are 0.

#include "platform/base/WinTypes.h"
#include "platform/shell/Printers.h"

constexpr int SP_ERROR = -1;

struct DOCINFOW {
    int cbSize = sizeof(DOCINFOW);
    LPCWSTR lpszDocName = nullptr;
    LPCWSTR lpszOutput = nullptr;
    LPCWSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};

// lpszDriver null or "WINSPOOL"; lpszDevice a printer name; the settings from pdm (else the
// printer's defaults). Null with ERROR_INVALID_PRINTER_NAME for an unknown printer.
HDC CreateDCW(LPCWSTR lpszDriver, LPCWSTR lpszDevice, LPCWSTR lpszOutput, const DEVMODEW* pdm);
// The same context: it only measures until a document is started.
HDC CreateICW(LPCWSTR lpszDriver, LPCWSTR lpszDevice, LPCWSTR lpszOutput, const DEVMODEW* pdm);
// A job id (> 0), or SP_ERROR when the output cannot be made or a document is running.
int StartDocW(HDC hdc, const DOCINFOW* lpdi);
// > 0 on success, SP_ERROR out of order.
int StartPage(HDC hdc);
int EndPage(HDC hdc);
// Finishes the PDF (and sends it to the printer); SP_ERROR when that fails.
int EndDoc(HDC hdc);
// Drops the document and its file.
int AbortDoc(HDC hdc);

constexpr int GETPHYSPAGESIZE = 12;
constexpr int GETPRINTINGOFFSET = 13;
// The two printer questions of the old escape interface: the sheet's size and the offset of
// the printable area, in printer pixels, as a POINT in lpvOutData. 1 on success, 0 for
// another escape or a context that is no printer's.
int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR lpvInData, LPVOID lpvOutData);
