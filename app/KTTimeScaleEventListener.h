#pragma once
// A listener of one timescale. Besides the three events it forwards the timescale's
// operations to the timescale it is attached to, and answers without one as a chart with no
// time axis would: coordinates unchanged, origin 0, the day as bottom unit, no tick.

#include "app/KTTimeScaleEventManager.h"

class CKTTimeScaleEventListener {
public:
    CKTTimeScaleEventListener() = default;
    CKTTimeScaleEventListener(const CKTTimeScaleEventListener&) = delete;
    CKTTimeScaleEventListener& operator=(const CKTTimeScaleEventListener&) = delete;
    virtual ~CKTTimeScaleEventListener();

    virtual void OnScaleChanged() {}
    virtual void OnOriginChanged(double /*oldOrigin*/) {}
    virtual void OnVisibleRangeChanged(double /*start*/, double /*finish*/) {}

    CKTTimeScaleEventManager* GetTimeScale() const { return m_timeScale; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    double DateToX(double date) const;
    double XToDate(double x) const;
    double GetOrigin() const;
    void SetOrigin(double date);
    void SetVisibleRange(double start, double finish);
    int GetBottomUnit() const;
    bool GetTickAround(double date, double& start, double& end);
    void GetAlignedVisibleRange(double& start, double& finish) const;
    double SnapStartDate(double date);
    double SnapFinishDate(double date);

private:
    friend class CKTTimeScaleEventManager;
    CKTTimeScaleEventManager* m_timeScale = nullptr;
    bool m_enabled = true;
};
