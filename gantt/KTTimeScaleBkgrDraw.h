#pragma once
// The chart's background below the ruler: the window colour, hatched runs of non-working time
// when the bottom tier is in days, hours or minutes, a dashed line at every top-tier tick and
// a dotted grey line at today; on paper the same for a date span, the runs solid.

#include "gantt/KTBDraw.h"

class CKTKernel;
class CKTTimeScale;

class CKTTimeScaleBkgrDraw : public IKTBDrawListener {
public:
    CKTTimeScaleBkgrDraw(CKTTimeScale* timeScale, CKTKernel* kernel)
        : m_timeScale(timeScale), m_kernel(kernel) {}
    ~CKTTimeScaleBkgrDraw() override;

    void Attach(IKTBDraw* host);
    void Detach();
    void SetTimeScale(CKTTimeScale* timeScale) { m_timeScale = timeScale; }
    CKTTimeScale* GetTimeScale() const { return m_timeScale; }
    CKTKernel* GetKernel() const { return m_kernel; }

    void Paint() override;
    void PaintTo(const DoubleRect& target, double start, double finish) override;

    // Today at 0:00, local time.
    virtual double GetToday() const;

private:
    IKTBDraw* m_host = nullptr;
    CKTTimeScale* m_timeScale;
    CKTKernel* m_kernel;
};
