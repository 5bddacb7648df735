#pragma once
// The time axis of one project's Gantt chart: it maps dates (OLE dates) to the chart's logical
// x and back, holds the two tiers of the ruler (a date step unit each, with its label
// alignment; the bottom tier's units per tick), the origin (the date at the chart's left
// edge), the visible range the horizontal scroll bar covers, the first day of the week and the
// calendar dragged dates snap to. Only its existence follows undo and redo: its record is
// empty, its fields keep their latest values.
//
// The chart's x is absolute, 0 at date 0, with 0.4 x tick width x zoom logical units a day;
// zoom is bottom ticks per day.

#include "app/KTTimeScaleEventManager.h"
#include "app/KTTimeScaleTick.h"
#include "kernel/DateTimeParts.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IKTCalendarMS;
class IKTSerializationStream;

class CKTTimeScaleProp : public ISUProp {
public:
    bool IsEqual(const ISUProp& /*other*/) const override { return true; }
    void CopyFrom(const ISUProp& /*other*/) override {}
    std::size_t GetRecordSize() const override { return sizeof(CKTTimeScaleProp); }
};

class CKTTimeScale : public CKTTimeScaleEventManager, public CSUUndoObjectBase {
public:
    static constexpr int kUnitCount = 9;
    static constexpr int kPresetCount = 9;

    struct ZoomPreset {
        int top;
        int bottom;
        int count;
    };

    // Units per day, the minimum width of a top tick and the base width of a bottom tick, by
    // unit; widths in ruler pixels at zoom 1.
    static double GetUnitsPerDay(int unit);
    static double GetMinTopTickWidth(int unit);
    static double GetBaseTickWidth(int unit);
    static const ZoomPreset& GetPreset(int index);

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

    // Geometry.
    double GetTickWidth() const;
    double DateToX(double date) const override;
    double XToDate(double x) const override;
    double DateToOffsetX(double date) const;
    double OffsetXToDate(double x) const;

    // Dates and ticks. Alignment moves the date to the nearest start of a period of `count`
    // units; stepping moves it to the start of its unit and then by `n` units.
    void AlignToUnit(int unit, int count, double& date) const;
    void StepDate(int unit, int n, double& date) const;
    static int NormalizeUnit(int unit);
    int CountUnits(int unit, double start, double end);
    bool GetTickAround(double date, double& start, double& end) override;
    bool IsNonWorkingInterval(double from, double to) const;
    double SnapStartDate(double date) override;
    double SnapFinishDate(double date) override;

    // Ruler ticks: the top tier with long labels, the bottom tier with short ones, from the
    // start of the period holding the origin to the first tick at or beyond `width`.
    void BuildTicks(std::vector<CKTTimeScaleTick>& top, std::vector<CKTTimeScaleTick>& bottom,
                    double width) const;
    // `count` -1 builds the top tier.
    void BuildTierTicks(std::vector<CKTTimeScaleTick>& ticks, int unit, int count,
                        double width) const;
    static std::wstring FormatTickLabel(double date, int unit, bool longForm);
    // The non-working runs of neighbouring bottom ticks, as [left, right] offsets: intervals
    // that meet within one logical unit join one run.
    std::vector<std::pair<double, double>>
    BuildNonWorkingRuns(const std::vector<CKTTimeScaleTick>& ticks) const;

    // Origin and scrolling.
    double GetOrigin() const override { return m_origin; }
    void SetOrigin(double date) override;
    void SetOriginNoNotify(double date);
    // Moves the origin so that the date stands `x` logical units right of the chart's left
    // edge, as nearly as the bottom tier's ticks allow, and inside a chart `width` units wide:
    // a change of scale keeps in view what the user was looking at.
    void KeepInView(double date, double x, double width);
    void ScrollOriginForward(bool byTopTier);
    void ScrollOriginBack(bool byTopTier);
    void GetScrollRange(int& min, int& max);
    int GetScrollPos();
    void SetScrollPos(int pos);

    // Visible range.
    double GetVisibleStart() const { return m_visibleStart; }
    double GetVisibleFinish() const { return m_visibleFinish; }
    void SetVisibleRange(double start, double finish) override;
    void SetVisibleStart(double date);
    void SetVisibleFinish(double date);
    void GetAlignedVisibleRange(double& start, double& finish) const override;

    // Tiers and zoom.
    double GetZoom() const { return m_zoom; }
    int GetTopUnit() const { return m_topUnit; }
    int GetBottomUnit() const override { return m_bottomUnit; }
    int GetTopAlign() const { return m_topAlign; }
    int GetBottomAlign() const { return m_bottomAlign; }
    int GetBottomCount() const { return m_bottomCount; }
    int GetWeekStartDay() const { return m_weekStartDay; }
    void SetTopUnit(int unit);
    void SetBottomUnit(int unit);
    void SetTopAlign(int align) { m_topAlign = align; }
    void SetBottomAlign(int align) { m_bottomAlign = align; }
    void SetWeekStartDay(int day) { m_weekStartDay = day; }
    // Counts below 1 are refused: alignment divides by the count.
    void SetBottomCount(int count);
    void UpdateZoom();
    static int FindNearestPreset(double zoom);
    void ApplyPreset(int index);
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn(int& index) const;
    bool CanZoomOut(int& index) const;

    IKTCalendarMS* GetCalendar() const { return m_calendar; }
    void SetCalendar(IKTCalendarMS* calendar) { m_calendar = calendar; }

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    void ClearUnitCounts();
    void StoreOrigin(double aligned, bool notify);
    // Where `steps` steps of `n` units each take `start`, as the stepping loop would get
    // there; false when a step leaves the supported dates.
    bool StepRepeated(int unit, int n, std::int64_t steps, double start, double& date) const;
    std::int64_t CountSteps(int unit, int n, double start, double end) const;
    bool HasWork(double from, double to) const;

    double m_zoom = 1.0;
    double m_origin = 0.0;
    double m_visibleStart = 0.0;
    double m_visibleFinish = 0.0;
    int m_topUnitCount = -1;
    int m_bottomUnitCount = -1;
    int m_topUnit = dsuWeek;
    int m_bottomUnit = dsuDay;
    int m_topAlign = 0;
    int m_bottomAlign = 1;
    int m_bottomCount = 1;
    int m_weekStartDay = 0;
    IKTCalendarMS* m_calendar = nullptr;
};
