#pragma once
// The listener list of a timescale and the timescale's interface as its listeners see it.
// Listeners are told in list order; a listener switched off is skipped.

#include <vector>

class CKTTimeScaleEventListener;

class CKTTimeScaleEventManager {
public:
    CKTTimeScaleEventManager() = default;
    CKTTimeScaleEventManager(const CKTTimeScaleEventManager&) = delete;
    CKTTimeScaleEventManager& operator=(const CKTTimeScaleEventManager&) = delete;
    // Listeners still attached are let go.
    virtual ~CKTTimeScaleEventManager();

    virtual double DateToX(double date) const = 0;
    virtual double XToDate(double x) const = 0;
    virtual double GetOrigin() const = 0;
    virtual void SetOrigin(double date) = 0;
    virtual int GetBottomUnit() const = 0;
    virtual bool GetTickAround(double date, double& start, double& end) = 0;
    virtual void SetVisibleRange(double start, double finish) = 0;
    virtual void GetAlignedVisibleRange(double& start, double& finish) const = 0;
    virtual double SnapStartDate(double date) = 0;
    virtual double SnapFinishDate(double date) = 0;

    // A listener attached to another timescale leaves it first; one already here stays where
    // it is.
    void AddListener(CKTTimeScaleEventListener* listener);
    void RemoveListener(CKTTimeScaleEventListener* listener);

protected:
    void FireScaleChanged();
    void FireOriginChanged(double oldOrigin);
    void FireVisibleRangeChanged(double start, double finish);

private:
    template <class Tell> void ForEachEnabled(const Tell& tell);

    std::vector<CKTTimeScaleEventListener*> m_listeners;
};
