#pragma once
// The page setup of one workspace (item 150): paper and orientation, margins, scaling, the
// date range of the chart to print, title, legend, page numbers and borders. Lengths are in
// tenths of a millimetre, dates are OLE dates. The payload is the twenty fields in the order
// below, without version or length.

#include "app/KTSerializationItem.h"

#include <string>

class CKTPrintSettings : public IKTSerializationItem {
public:
    static constexpr LONG kId = 150;

    explicit CKTPrintSettings(IKTSerializationManager* manager);

    void Serialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

    LONG GetLandscape() const { return m_landscape; }
    void GetPaperSize(double& width, double& height) const;
    double GetLeftMargin() const { return m_leftMargin; }
    double GetTopMargin() const { return m_topMargin; }
    double GetRightMargin() const { return m_rightMargin; }
    double GetBottomMargin() const { return m_bottomMargin; }
    // 0 actual size, 1 fit to pages.
    LONG GetFitMode() const { return m_fitMode; }
    // The stored count while fitting to pages, else 1.
    LONG GetPagesWide() const;
    LONG GetPagesTall() const;
    // 0 grid columns only, 1 dates from/to, 2 all.
    LONG GetRangeMode() const { return m_rangeMode; }
    // The stored date while the range mode is 1, else 0.
    double GetRangeStart() const;
    double GetRangeEnd() const;
    // 0 none, 1 every page, 2 outer pages.
    LONG GetBorderMode() const { return m_borderMode; }
    double GetBorderWidth() const { return m_borderWidth; }
    // 0 none, 1 every page, 2 title page.
    LONG GetTitleMode() const { return m_titleMode; }
    const wchar_t* GetTitleText() const { return m_titleText.c_str(); }
    int GetTitleTextLength() const { return static_cast<int>(m_titleText.size()); }
    // 0 none, 1 every page, 2 legend page.
    LONG GetLegendMode() const { return m_legendMode; }
    bool GetPrintPageNumbers() const { return m_printPageNumbers; }
    LONG GetFirstPageNumber() const { return m_firstPageNumber; }

    void SetLandscape(LONG landscape) { m_landscape = landscape; }
    void SetPaperSize(double width, double height);
    // Margins below 0 are stored as 0.
    void SetLeftMargin(double margin);
    void SetTopMargin(double margin);
    void SetRightMargin(double margin);
    void SetBottomMargin(double margin);
    void SetFitMode(LONG mode) { m_fitMode = mode; }
    // Also switch to fitting to pages.
    void SetPagesWide(LONG pages);
    void SetPagesTall(LONG pages);
    void SetRangeMode(LONG mode) { m_rangeMode = mode; }
    // Also switch the range mode to dates.
    void SetRangeStart(double date);
    void SetRangeEnd(double date);
    void SetBorderMode(LONG mode) { m_borderMode = mode; }
    void SetBorderWidth(double width) { m_borderWidth = width; }
    void SetTitleMode(LONG mode) { m_titleMode = mode; }
    void SetTitleText(const wchar_t* text) { m_titleText = text != nullptr ? text : L""; }
    void SetLegendMode(LONG mode) { m_legendMode = mode; }
    void SetPrintPageNumbers(bool print) { m_printPageNumbers = print; }
    void SetFirstPageNumber(LONG number) { m_firstPageNumber = number; }

private:
    // Every field within what the page setup offers: modes in their lists, sizes positive and
    // finite, margins within the paper, 1 to 100 pages either way, dates in range.
    bool IsWithinPageSetup() const;

    LONG m_landscape = 1;
    double m_paperWidth = 2970.0;
    double m_paperHeight = 2100.0;
    double m_leftMargin = 100.0;
    double m_topMargin = 100.0;
    double m_rightMargin = 100.0;
    double m_bottomMargin = 100.0;
    LONG m_fitMode = 0;
    LONG m_pagesWide = 1;
    LONG m_pagesTall = 1;
    LONG m_rangeMode = 2;
    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
    LONG m_titleMode = 1;
    std::wstring m_titleText;
    LONG m_legendMode = 1;
    bool m_printPageNumbers = true;
    LONG m_firstPageNumber = 1;
    LONG m_borderMode = 1;
    double m_borderWidth = 2.0;
};
