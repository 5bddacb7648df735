// Printer enumeration through lpstat (see Printers.h).

#include "platform/shell/Printers.h"

#include "platform/base/LastError.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/Process.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace platform::shell {

namespace {

// Limits one lpstat run, not a whole query: finding the default printer runs "-d" and then "-e"
// for each candidate line, so it can take about twice this or more.
constexpr int kLpstatTimeoutMs = 2000;
constexpr int kDpi = 600;

// A program that is not installed, times out or exits with an error gives the same empty list as
// one with nothing to report, so callers simply end up with the PDF printer.
std::vector<std::string> LpstatLines(const char* option) {
    ProcessRequest request;
    request.argv = {"lpstat", option};
    request.wait = true;
    request.timeoutMs = kLpstatTimeoutMs;
    const ProcessResult result = RunProcess(request);
    std::vector<std::string> lines;
    if (!result.finished || result.exitCode != 0)
        return lines;
    std::istringstream stream(result.output);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// An inch is 254 tenths of a millimetre, so an A4 width of 2100 gives 4960.6 and rounds to 4961
// pixels.
int Pixels(double tenthsOfMillimetre) {
    return static_cast<int>(std::lround(tenthsOfMillimetre / 254.0 * kDpi));
}

} // namespace

std::vector<std::wstring> PrinterNames() {
    std::vector<std::wstring> names{kPdfPrinterName};
    for (const std::string& line : LpstatLines("-e")) {
        // Destination names have no blanks; anything else is not a name.
        if (line.find_first_of(" \t") != std::string::npos)
            continue;
        std::wstring name = Utf8ToWide(line);
        // The list is seeded with the PDF printer, so a destination of the same name is dropped
        // here and names stay unique.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

// The PDF printer is answered without starting a process; any other name costs a fresh lpstat run.
bool IsPrinter(const std::wstring& name) {
    if (name == kPdfPrinterName)
        return true;
    const std::vector<std::wstring> names = PrinterNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::wstring DefaultPrinterName() {
    // "system default destination: NAME"
    for (const std::string& line : LpstatLines("-d")) {
        // The last ": " counts, so colons earlier in the line do no harm; a line without one, such
        // as a message that no default is set, is skipped.
        const std::size_t colon = line.rfind(": ");
        if (colon == std::string::npos)
            continue;
        const std::wstring name = Utf8ToWide(line.substr(colon + 2));
        const std::vector<std::wstring> names = PrinterNames();
        // The name is accepted only if it is also listed, so what is returned always passed the
        // same filter as PrinterNames.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return name;
    }
    return kPdfPrinterName;
}

DEVMODEW DefaultDevMode(const std::wstring& printer) {
    DEVMODEW mode;
    // At most 31 characters are copied into the zeroed array, which keeps its last element as the
    // NUL; longer names are cut.
    const std::size_t count = std::min<std::size_t>(printer.size(), CCHDEVICENAME - 1);
    std::wmemcpy(mode.dmDeviceName, printer.c_str(), count);
    mode.dmFields =
        DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLLATE;
    return mode;
}

SIZE PaperSize(const DEVMODEW& mode) {
    SIZE size{2159, 2794}; // letter, 8.5 x 11 inches
    // Both sides must be set; with only one, the paper size decides.
    if (mode.dmPaperWidth > 0 && mode.dmPaperLength > 0)
        size = {mode.dmPaperWidth, mode.dmPaperLength};
    else if (mode.dmPaperSize == DMPAPER_A4)
        size = {2100, 2970};
    // The swap comes last, so it turns custom sizes too: A4 becomes 2970 by 2100, and PaperPixels
    // then gives 7016 by 4961.
    if (mode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(size.cx, size.cy);
    return size;
}

SIZE PaperPixels(const DEVMODEW& mode) {
    const SIZE size = PaperSize(mode);
    return SIZE{Pixels(size.cx), Pixels(size.cy)};
}

} // namespace platform::shell

// The flags and name arguments are ignored. Callers usually ask for the size first and call again
// with a buffer; the printers are listed anew each time, so a list that grew in between can fail
// again with a larger size.
BOOL EnumPrintersW(DWORD, LPWSTR, DWORD Level, BYTE* pPrinterEnum, DWORD cbBuf, DWORD* pcbNeeded,
                   DWORD* pcReturned) {
    if (!pcbNeeded || !pcReturned) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *pcReturned = 0;
    if (Level != 4) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const std::vector<std::wstring> names = platform::shell::PrinterNames();
    std::size_t needed = names.size() * sizeof(PRINTER_INFO_4W);
    for (const std::wstring& name : names)
        needed += (name.size() + 1) * sizeof(wchar_t);
    *pcbNeeded = static_cast<DWORD>(needed);
    if (!pPrinterEnum || cbBuf < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* records = reinterpret_cast<PRINTER_INFO_4W*>(pPrinterEnum);
    // The strings start right after the last record, and each record points into this same buffer,
    // so the names live only as long as the caller keeps it.
    auto* text = reinterpret_cast<wchar_t*>(records + names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::wmemcpy(text, names[i].c_str(), names[i].size() + 1);
        records[i] = {text, nullptr, PRINTER_ATTRIBUTE_LOCAL};
        text += names[i].size() + 1;
    }
    *pcReturned = static_cast<DWORD>(names.size());
    return TRUE;
}

BOOL GetDefaultPrinterW(LPWSTR pszBuffer, DWORD* pcchBuffer) {
    if (!pcchBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring name = platform::shell::DefaultPrinterName();
    // Counted with the NUL, so "PDF" needs 4; the same count is stored on success and when the
    // buffer is too small.
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!pszBuffer || *pcchBuffer < needed) {
        *pcchBuffer = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::wmemcpy(pszBuffer, name.c_str(), needed);
    *pcchBuffer = needed;
    return TRUE;
}
