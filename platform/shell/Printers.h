#pragma once
// The printers of this machine: "PDF", always there, which writes a PDF file, and the CUPS
// destinations `lpstat` lists when it answers (printed through a PDF handed to `lp`).
// DEVMODEW and DEVNAMES carry a printer's settings between the program and its dialogs.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

constexpr wchar_t kPdfPrinterName[] = L"PDF";

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_COLLATE = 0x00008000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_A4 = 9;
constexpr short DMCOLLATE_FALSE = 0;
constexpr short DMCOLLATE_TRUE = 1;

struct DEVMODEW {
    WCHAR dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    WORD dmSize = sizeof(DEVMODEW);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4;
    short dmPaperLength = 0; // tenths of a millimetre
    short dmPaperWidth = 0;
    short dmScale = 100;
    short dmCopies = 1;
    short dmDefaultSource = 0;
    short dmPrintQuality = 600;
    short dmColor = 2;
    short dmDuplex = 1;
    short dmYResolution = 600;
    short dmTTOption = 0;
    short dmCollate = DMCOLLATE_FALSE;
    WCHAR dmFormName[CCHFORMNAME] = {};
};

// Offsets (in characters from the start of the block) of the driver, device and output
// names that follow the header in the same global block.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
constexpr WORD DN_DEFAULTPRN = 0x0001;

constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;
constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;

struct PRINTER_INFO_4W {
    LPWSTR pPrinterName;
    LPWSTR pServerName;
    DWORD Attributes;
};

constexpr LONG ERROR_INVALID_LEVEL = 124;
constexpr LONG ERROR_INVALID_PRINTER_NAME = 1801;

// Level 4 only. The strings follow the records in the caller's buffer; with a buffer too
// small, FALSE, ERROR_INSUFFICIENT_BUFFER and the size needed in *pcbNeeded.
BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, BYTE* pPrinterEnum, DWORD cbBuf,
                   DWORD* pcbNeeded, DWORD* pcReturned);
// The CUPS default destination when there is one, else "PDF". *pcchBuffer counts the NUL.
BOOL GetDefaultPrinterW(LPWSTR pszBuffer, DWORD* pcchBuffer);

namespace platform::shell {

// "PDF" first, then the CUPS destinations (`lpstat -e`, at most two seconds).
std::vector<std::wstring> PrinterNames();
bool IsPrinter(const std::wstring& name);
std::wstring DefaultPrinterName();
// A printer's settings as it starts out: portrait A4 at 600 dpi, one copy.
DEVMODEW DefaultDevMode(const std::wstring& printer);
// The page in printer pixels at 600 dpi (landscape swaps the sides); letter for an unknown
// paper size. Custom sizes come from dmPaperWidth/dmPaperLength when both are set.
SIZE PaperPixels(const DEVMODEW& mode);
// The same page in tenths of a millimetre.
SIZE PaperSize(const DEVMODEW& mode);

} // namespace platform::shell
