// Printer pages on Cairo's PDF surface (see PrinterDevice.h and PrinterDc.h).

#include "platform/shell/PrinterDevice.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/shell/Process.h"

#include <cairo-pdf.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

namespace {

constexpr int kDpi = 600;
constexpr double kPointsPerPixel = 72.0 / kDpi;
constexpr int kLpTimeoutMs = 30000;

bool gRasterPages = false;

std::filesystem::path TempFolder() {
    const char* temp = std::getenv("TMPDIR");
    return temp && *temp ? temp : "/tmp";
}

// Whether a file can be put at `target` as the atomic writer would: a folder that exists and
// may be written, and no file there that may not be replaced. Asked before a job starts, so
// that a job that could never be saved prints nothing.
bool CanPlace(const std::filesystem::path& target) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & 0222) == 0 ||
        access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    if (stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && (info.st_mode & 0222) != 0 && access(target.c_str(), W_OK) == 0;
}

bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    out.flush();
    return static_cast<bool>(out);
}

cairo_surface_t* WhitePage(SIZE paper) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, paper.cx, paper.cy);
    if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(page);
        return nullptr;
    }
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return page;
}

bool IsRecording(cairo_surface_t* surface) {
    return cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_RECORDING;
}

} // namespace

void SetRasterPrinterPages(bool raster) {
    gRasterPages = raster;
}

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
    std::string stem = NativePath(documentName.empty() ? L"Document" : documentName);
    for (char& c : stem)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder = home && *home ? home : TempFolder();
    std::filesystem::path path = folder / (stem + ".pdf");
    // A folder that cannot be looked into ends the search: the job then finds it cannot write.
    std::error_code error;
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder / (stem + " (" + std::to_string(n) + ").pdf");
    return path;
}

bool PrinterDevice::StartDocument(const std::wstring& documentName, const std::wstring& output) {
    if (pdf_)
        return false;
    spool_ = output.empty() && printer_ != kPdfPrinterName;
    target_.clear();
    if (!spool_) {
        target_ =
            output.empty() ? ChooseOutput(documentName) : std::filesystem::path(NativePath(output));
        if (!CanPlace(target_))
            return false;
    }
    std::string pattern = (TempFolder() / "pellmark-print-XXXXXX.pdf").string();
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return false;
    close(fd);
    temporary_ = pattern;
    pdf_ = cairo_pdf_surface_create(temporary_.c_str(), paper_.cx * kPointsPerPixel,
                                    paper_.cy * kPointsPerPixel);
    if (cairo_surface_status(pdf_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf_);
        pdf_ = nullptr;
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        return false;
    }
    return true;
}

cairo_surface_t* PrinterDevice::StartPage() {
    if (!pdf_ || page_)
        return nullptr;
    if (gRasterPages) {
        page_ = WhitePage(paper_);
        return page_;
    }
    const cairo_rectangle_t sheet{0, 0, static_cast<double>(paper_.cx),
                                  static_cast<double>(paper_.cy)};
    page_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &sheet);
    if (cairo_surface_status(page_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(page_);
        page_ = nullptr;
    }
    return page_;
}

cairo_surface_t* PrinterDevice::RasterizePage() {
    if (!page_ || !IsRecording(page_))
        return nullptr;
    cairo_surface_t* image = WhitePage(paper_);
    if (!image)
        return nullptr;
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, page_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    cairo_surface_destroy(page_);
    page_ = image;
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
    if (ok && spool_) {
        ProcessRequest request;
        request.argv = {"lp", "-d", WideToUtf8(printer_), temporary_.string()};
        request.wait = true;
        request.timeoutMs = kLpTimeoutMs;
        const ProcessResult result = RunProcess(request);
        ok = result.finished && result.exitCode == 0;
    } else if (ok) {
        ok = WriteFileAtomically(target_, [this](const std::filesystem::path& temporary) {
            return CopyFile(temporary_, temporary);
        });
    }
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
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
    std::filesystem::remove(temporary_, ignored);
}

} // namespace platform::shell
