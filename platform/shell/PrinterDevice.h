#pragma once
// The printer behind a printer DC: its page metrics and the document being printed.

#include "platform/gdi/DcDevice.h"
#include "platform/shell/Printers.h"

#include <cairo.h>
#include <filesystem>
#include <string>

namespace platform::shell {

class PrinterDevice : public gdi::DcDevice {
public:
    PrinterDevice(std::wstring printer, const DEVMODEW& mode);
    ~PrinterDevice() override;

    std::optional<int> Caps(int index) const override;

    SIZE Paper() const { return paper_; }
    bool InDocument() const { return pdf_ != nullptr; }
    bool InPage() const { return page_ != nullptr; }

    // Starts the PDF at `output` (empty: see PrinterDc.h).
    bool StartDocument(const std::wstring& documentName, const std::wstring& output);
    // A fresh white page image for the DC to draw on; null on failure.
    cairo_surface_t* StartPage();
    bool EndPage();
    bool EndDocument();
    void Abort();

private:
    std::filesystem::path ChooseOutput(const std::wstring& documentName) const;

    std::wstring printer_;
    SIZE paper_;
    cairo_surface_t* pdf_ = nullptr;
    cairo_surface_t* page_ = nullptr;
    std::filesystem::path file_;
    bool spool_ = false; // the file is temporary and goes to `lp`
};

} // namespace platform::shell
