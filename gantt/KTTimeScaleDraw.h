#pragma once
// The two-tier ruler above the chart: each tier a band of header cells with a label per tick,
// etched separators between ticks, labels only where they fit; on paper a black-ruled strip
// for a date span with every label, clipped. A double click opens the "Timescale" dialog.

#include "gantt/KTLDraw.h"
#include "gantt/KTLMouseListener.h"

class CKTTimeScale;
class IKTFontDataSrc;

class CKTTimeScaleDraw : public IKTLDrawListener, public IKTLMouseListener {
public:
    static constexpr double kHeight = 40.0;

    explicit CKTTimeScaleDraw(CKTTimeScale* timeScale) : m_timeScale(timeScale) {}
    ~CKTTimeScaleDraw() override;

    // Becomes the host's ruler and joins the broadcaster (once).
    void Attach(IKTLDraw* host, IKTLMouseBroadcaster* broadcaster);
    void Detach();
    void SetTimeScale(CKTTimeScale* timeScale);
    CKTTimeScale* GetTimeScale() const { return m_timeScale; }
    void SetFontSource(IKTFontDataSrc* fonts) { m_fonts = fonts; }

    void SetSize(double width, double height) override;
    void Paint() override;
    void PaintTo(const DoubleRect& target, double start, double finish) override;
    int OnDoubleClick(int flags, const DoublePoint& point) override;

    // Runs the dialog on the timescale; true when it ended with OK.
    virtual bool RunTimeScaleDialog();

    // The text flags of a tier's alignment (0 left, 1 centre, 2 right), centred vertically.
    static int AlignmentFlags(int alignment);
    // Whether a label of that width, aligned in the cell, lies between left and right whole.
    static bool LabelFits(const DoubleRect& cell, double width, int alignment, double left,
                          double right);

private:
    IKTLDraw* m_host = nullptr;
    IKTLMouseBroadcaster* m_broadcaster = nullptr;
    double m_width = 0.0;
    double m_height = 0.0;
    IKTFontDataSrc* m_fonts = nullptr;
    CKTTimeScale* m_timeScale;
};
