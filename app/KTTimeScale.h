#pragma once
// The time axis of one project's Gantt chart, as far as the workspace keeps it: the zoom
// (bottom ticks per day), the origin (the date at the chart's left edge), the visible date
// range, the two tiers (a date step unit each, with its label alignment; the bottom tier's
// units per tick) and the first day of the week. Only its existence follows undo and redo:
// its record is empty, its fields keep their latest values.

#include "kernel/DateTimeParts.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"
#include "platform/base/WinTypes.h"

class IKTSerializationStream;

class CKTTimeScaleProp : public ISUProp {
public:
    bool IsEqual(const ISUProp& /*other*/) const override { return true; }
    void CopyFrom(const ISUProp& /*other*/) override {}
};

class CKTTimeScale : public CSUUndoObjectBase {
public:
    // Week over day, one day per tick, zoom 1; origin and visible start today at 0:00, visible
    // finish four weeks later.
    explicit CKTTimeScale(CSUUndoManager* undoManager);

    // The 56-byte record: zoom, origin, visible start, visible finish (doubles), top unit,
    // bottom unit, top alignment, bottom alignment, bottom count, first day of the week
    // (32-bit). Save writes only to a storing stream, Load reads only from a loading one, every
    // value as stored; a record outside what the timescale dialog and the chart make (units
    // 0 to 8, alignments 0 to 2, count 1 to 500, weekday 0 to 6, dates in range,
    // zoom above 0 and at most one tick a minute) fails the stream and changes nothing.
    void Save(IKTSerializationStream& stream) const;
    void Load(IKTSerializationStream& stream);
    static constexpr int kRecordBytes = 4 * 8 + 6 * 4;

    double GetZoom() const { return m_zoom; }
    double GetOrigin() const { return m_origin; }
    double GetVisibleStart() const { return m_visibleStart; }
    double GetVisibleFinish() const { return m_visibleFinish; }
    int GetTopUnit() const { return m_topUnit; }
    int GetBottomUnit() const { return m_bottomUnit; }
    int GetTopAlign() const { return m_topAlign; }
    int GetBottomAlign() const { return m_bottomAlign; }
    int GetBottomCount() const { return m_bottomCount; }
    int GetWeekStartDay() const { return m_weekStartDay; }

    void SetVisibleStart(double date) { m_visibleStart = date; }
    void SetVisibleFinish(double date) { m_visibleFinish = date; }
    void SetTopUnit(int unit) { m_topUnit = unit; }
    void SetBottomUnit(int unit) { m_bottomUnit = unit; }
    void SetTopAlign(int align) { m_topAlign = align; }
    void SetBottomAlign(int align) { m_bottomAlign = align; }
    void SetWeekStartDay(int day) { m_weekStartDay = day; }

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    double m_zoom = 1.0;
    double m_origin = 0.0;
    double m_visibleStart = 0.0;
    double m_visibleFinish = 0.0;
    int m_topUnit = dsuWeek;
    int m_bottomUnit = dsuDay;
    int m_topAlign = 0;
    int m_bottomAlign = 1;
    int m_bottomCount = 1;
    int m_weekStartDay = 0;
};
