#pragma once
// The walk over a calendar's exception days in ascending order, giving each day number as a
// double. It keeps the day it stands on rather than a position in the map, and looks the map
// of the live record up anew at every step: a walk that outlives a change of the exception
// days, an undo or the calendar's death goes on from where it stood instead of following a
// stale position.

#include "kernel/IteratorAlgorithmT.h"
#include "kernel/KTCalendarRecord.h"

#include <cstdint>
#include <map>
#include <memory>

class CKTCalendarMS;

class CKTExceptedDayIteratorAlgorithm : public IteratorAlgorithmT<double> {
public:
    // Stands on the first exception day.
    explicit CKTExceptedDayIteratorAlgorithm(const CKTCalendarMS& calendar);

    void Clone(std::unique_ptr<IteratorAlgorithmT<double>>& copy) const override;
    void Next() override;
    void Prev() override;
    bool IsDone() const override { return m_place != Place::OnDay; }
    // The day number; 0 when done.
    double GetCurrent(double& current) const override;
    // Over the same calendar on the same day, or done at the same end.
    bool IsEqual(const IteratorAlgorithmT<double>& other) const override;

private:
    enum class Place { BeforeFirst, OnDay, AfterLast };

    const std::map<std::int32_t, ExceptedDay>& Days() const;

    const CKTCalendarMS* m_calendar;
    Place m_place = Place::BeforeFirst;
    std::int32_t m_day = 0;
};
