#pragma once
// The document's print manager: before a view prints or previews, it cuts the view's grid,
// and for a Gantt view the chart's date range, into column strips and row strips from the
// document's print settings; a printed page is one column strip crossed with one row strip,
// after an optional title page and before an optional legend page (Gantt views only). The
// framework's print loop calls it around the pages, the views read the strips page by page.
//
// Lengths are the view tool's logical units: screen pixels at zoom 1.

#include "framework/PrintIFace.h"
#include "grid/KTPrintPageModel.h"

#include <functional>
#include <utility>
#include <vector>

class IKTPrintView;

class CKTPrintManager : public CVNPrintIFace, public IKTPrintPageModel {
public:
    // `activeView` finds the active view when it prints; it may answer null.
    explicit CKTPrintManager(std::function<IKTPrintView*()> activeView = {});

    int GetPageCount() override { return m_pageCount; }
    void Paginate() override;
    void OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info, CPrintDialog* dialog) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    // Whether the page may print: while the continue flag is set.
    bool OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // The view being printed; null outside printing.
    IKTPrintView* GetView() const { return m_view; }
    void SetView(IKTPrintView* view) { m_view = view; }

    DoubleRect GetPrintableRect() const override { return m_printable; }
    double GetTitleBandHeight() const override { return m_titleBandHeight; }
    double GetPageNumberBandHeight() const override { return m_pageNumberBandHeight; }
    int GetColumnStripCount() const override { return m_columnStripCount; }
    int GetRowStripCount() const override { return m_rowStripCount; }
    const CKTPrintPageInfoH* GetColumnStrip(int index) const override;
    const CKTPrintPageInfoV* GetRowStrip(int index) const override;
    // A Gantt view's page of chart alone that shows nothing of the plan is left out.
    int GetStripPageCount() const override { return static_cast<int>(m_pages.size()); }
    bool GetStripPage(int index, int& columnStrip, int& rowStrip) const override;

private:
    IKTPrintView* FindView() const;
    // Every crossing of a row strip with a column strip, row strip by row strip, but those of
    // a Gantt view's chart alone that show nothing of the plan.
    void PickPages(IKTPrintView& view);
    // The pages were cut before the print dialog, for the application's printer; the job's
    // printer may print on other paper or turned, and then they are cut again for its page.
    void CutForPrintedPage(CDC& printer, CPrintInfo& info);

    std::function<IKTPrintView*()> m_activeView;
    IKTPrintView* m_view = nullptr;
    double m_savedZoomX = 1.0;
    double m_savedZoomY = 1.0;
    int m_columnStripCount = 0;
    int m_rowStripCount = 0;
    int m_pageCount = 0;
    DoubleRect m_printable{0.0, 0.0, 0.0, 0.0};
    std::vector<CKTPrintPageInfoH> m_columnStrips;
    std::vector<CKTPrintPageInfoV> m_rowStrips;
    // The strips each printed page crosses (column, row), in printing order.
    std::vector<std::pair<int, int>> m_pages;
    double m_titleBandHeight = 0.0;
    double m_pageNumberBandHeight = 0.0;
};
