// Printer pages on Cairo's PDF surface (see PrinterDc.h).

#include "platform/shell/PrinterDevice.h"

#include "platform/base/TextEncoding.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/shell/Process.h"

#include <cairo-pdf.h>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr int kDpi = 600;
constexpr double kPointsPerPixel = 72.0 / kDpi;
constexpr int kLpTimeoutMs = 30000;

std::filesystem::path TempFolder() {
    const char* temp = std::getenv("TMPDIR");
    return temp && *temp ? temp : "/tmp";
}

} // namespace

PrinterDevice::PrinterDevice(std::wstring printer, const DEVMODEW& mode)
    : printer_(std::move(printer)), paper_(PaperPixels(mode)) {}

PrinterDevice::~PrinterDevice() {
    Abort();
}

std::optional<int> PrinterDevice::Caps(int index) const {
    switch (index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZRES:
    case PHYSICALWIDTH:
        return paper_.cx;
    case VERTRES:
    case PHYSICALHEIGHT:
        return paper_.cy;
    case HORZSIZE:
        return static_cast<int>(paper_.cx * 254L / (kDpi * 10L));
    case VERTSIZE:
        return static_cast<int>(paper_.cy * 254L / (kDpi * 10L));
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return 0;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kDpi;
    case BITSPIXEL:
        return 24;
    default:
        return std::nullopt;
    }
}

std::filesystem::path PrinterDevice::ChooseOutput(const std::wstring& documentName) const {
    std::string stem = WideToUtf8(documentName.empty() ? L"Document" : documentName);
    for (char& c : stem)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder = home && *home ? home : TempFolder();
    std::filesystem::path path = folder / (stem + ".pdf");
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (stem + " (" + std::to_string(n) + ").pdf");
    return path;
}

bool PrinterDevice::StartDocument(const std::wstring& documentName, const std::wstring& output) {
    if (pdf_)
        return false;
    spool_ = output.empty() && printer_ != kPdfPrinterName;
    if (spool_) {
        std::string pattern = (TempFolder() / "pellmark-print-XXXXXX.pdf").string();
        const int fd = mkstemps(pattern.data(), 4);
        if (fd < 0)
            return false;
        close(fd);
        file_ = pattern;
    } else {
        file_ =
            output.empty() ? ChooseOutput(documentName) : std::filesystem::path(WideToUtf8(output));
    }
    pdf_ = cairo_pdf_surface_create(file_.c_str(), paper_.cx * kPointsPerPixel,
                                    paper_.cy * kPointsPerPixel);
    if (cairo_surface_status(pdf_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf_);
        pdf_ = nullptr;
        if (spool_)
            std::filesystem::remove(file_);
        return false;
    }
    return true;
}

cairo_surface_t* PrinterDevice::StartPage() {
    if (!pdf_ || page_)
        return nullptr;
    page_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, paper_.cx, paper_.cy);
    if (cairo_surface_status(page_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(page_);
        page_ = nullptr;
        return nullptr;
    }
    cairo_t* cr = cairo_create(page_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return page_;
}

bool PrinterDevice::EndPage() {
    if (!page_)
        return false;
    cairo_surface_flush(page_);
    cairo_t* cr = cairo_create(pdf_);
    cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
    cairo_set_source_surface(cr, page_, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(page_);
    page_ = nullptr;
    return ok;
}

bool PrinterDevice::EndDocument() {
    if (!pdf_ || page_)
        return false;
    cairo_surface_finish(pdf_);
    bool ok = cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    if (spool_) {
        if (ok) {
            ProcessRequest request;
            request.argv = {"lp", "-d", WideToUtf8(printer_), file_.string()};
            request.wait = true;
            request.timeoutMs = kLpTimeoutMs;
            const ProcessResult result = RunProcess(request);
            ok = result.finished && result.exitCode == 0;
        }
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
    return ok;
}

void PrinterDevice::Abort() {
    if (page_) {
        cairo_surface_destroy(page_);
        page_ = nullptr;
    }
    if (!pdf_)
        return;
    cairo_surface_finish(pdf_);
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

} // namespace platform::shell
