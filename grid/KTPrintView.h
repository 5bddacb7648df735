#pragma once
// A printed view as its document's print manager reads it while it paginates and prints: the
// coordinate tool, the print settings, the grid's row heights and column widths, the screen
// fonts the title and page-number bands are measured with and, for a Gantt view, its legend,
// timescale and project dates. The base view answers it; the Gantt view adds the chart's part.

class CDC;
class CKTPrintSettings;
class CKTTimeScale;
class CKTTool;

class IKTPrintView {
public:
    virtual ~IKTPrintView() = default;
    virtual CKTTool* GetTool() = 0;
    virtual CKTPrintSettings* GetPrintSettings() = 0;
    // The document's page-setup step before a job: the application's printer takes the page
    // setup's orientation, and its printable size goes into the print settings.
    virtual void ApplyPrinterPage() = 0;
    // The page the job's printer context prints on (the print dialog may have turned or
    // changed it) into the print settings.
    virtual void ApplyPrintedPage(CDC& printer) = 0;

    // Grid rows counted from 0, the fixed (header) rows first; heights in device pixels, 0 for
    // a hidden row.
    virtual int GetPrintRowCount() = 0;
    virtual int GetPrintFixedRowCount() = 0;
    virtual double GetPrintRowHeight(int row) = 0;
    // Grid columns; widths in device pixels, 0 for a hidden column or one not printed.
    virtual int GetPrintColumnCount() = 0;
    virtual double GetPrintColumnWidth(int column) = 0;
    // The absolute LOGFONT height of the large or the regular screen font.
    virtual int GetScreenFontHeight(bool large) = 0;

    // The chart's part, for a Gantt view only.
    virtual bool IsGanttView() { return false; }
    // Logical height of the legend.
    virtual double GetPrintLegendHeight() { return 0.0; }
    // The timescale of the view's project; null without one.
    virtual CKTTimeScale* GetPrintTimeScale() { return nullptr; }
    // The scheduled start and finish of the project's root task; false without a project.
    virtual bool GetPrintProjectDates(double& /*start*/, double& /*finish*/) { return false; }
    // The dates the chart's drawings reach to either side, bar outlines, captions, deadline
    // and milestone marks included; false when it shows none.
    virtual bool GetPrintChartDates(double& /*first*/, double& /*last*/) { return false; }
    // Whether the chart shows anything of the plan (a bar, a mark, a caption, a link) from
    // `start` to `end` over the rows from `top` to `bottom` (logical offsets below the header).
    virtual bool PrintChartShowsPlan(double /*start*/, double /*end*/, double /*top*/,
                                     double /*bottom*/) {
        return true;
    }
};
