#pragma once
// The printer behind a printer DC: its page metrics and the document being printed.
//
// A page starts as a recording of vector drawing in printer pixels; at its end it is replayed
// onto the PDF page (paths, images and glyphs with their fonts embedded). The first call that
// needs the page's pixels turns it into a white 600-dpi image with the drawing so far on it,
// and the rest of that page is drawn and printed as pixels.

#include "platform/gdi/DcDevice.h"
#include "platform/shell/Printers.h"

#include <cairo.h>
#include <filesystem>
#include <string>

namespace platform::shell {

// Every page of the documents started from now on drawn as pixels from its start (false: the
// vector pages). For measuring the two paths against each other.
void SetRasterPrinterPages(bool raster);

class PrinterDevice : public gdi::DcDevice {
public:
    PrinterDevice(std::wstring printer, const DEVMODEW& mode);
    ~PrinterDevice() override;

    std::optional<int> Caps(int index) const override;
    cairo_surface_t* RasterizePage() override;

    SIZE Paper() const { return paper_; }
    bool InDocument() const { return pdf_ != nullptr; }
    bool InPage() const { return page_ != nullptr; }

    // Starts the PDF for `output` (empty: see PrinterDc.h); false when the file cannot be made
    // there (nothing is created then).
    bool StartDocument(const std::wstring& documentName, const std::wstring& output);
    // A fresh page for the DC to draw on: a recording, or a white image when pages are forced
    // onto pixels; null on failure.
    cairo_surface_t* StartPage();
    bool EndPage();
    // Finishes the PDF and puts it in place (or hands it to `lp`).
    bool EndDocument();
    void Abort();

private:
    std::filesystem::path ChooseOutput(const std::wstring& documentName) const;

    std::wstring printer_;
    SIZE paper_;
    cairo_surface_t* pdf_ = nullptr;
    cairo_surface_t* page_ = nullptr;
    // The PDF is written to a temporary file and only then copied over the target (through
    // the atomic writer) or handed to `lp`.
    std::filesystem::path temporary_;
    std::filesystem::path target_;
    bool spool_ = false;
};

} // namespace platform::shell
