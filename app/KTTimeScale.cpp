#include "app/KTTimeScale.h"

#include "app/KTSerializationStream.h"
#include "kernel/DateTimeParts.h"

#include <cmath>

namespace {

constexpr double kNewVisibleDays = 28.0;
// The timescale dialog's range of units per bottom tick.
constexpr LONG kMaxBottomCount = 500;
// Bottom ticks per day: one a minute at most.
constexpr double kMaxZoom = 1440.0;

bool InRange(LONG value, LONG low, LONG high) {
    return value >= low && value <= high;
}

// A stored record within what the timescale dialog and the chart can make: zoom, origin and
// visible range, then the tiers' units, alignments and count and the first weekday.
bool IsValidRecord(const double (&dates)[4], const LONG (&values)[6]) {
    const double zoom = dates[0];
    return std::isfinite(zoom) && zoom > 0.0 && zoom <= kMaxZoom && IsSupportedOleDate(dates[1]) &&
           IsSupportedOleDate(dates[2]) && IsSupportedOleDate(dates[3]) &&
           InRange(values[0], dsuYear, dsuMinute) && InRange(values[1], dsuYear, dsuMinute) &&
           InRange(values[2], 0, 2) && InRange(values[3], 0, 2) &&
           InRange(values[4], 1, kMaxBottomCount) && InRange(values[5], 0, 6);
}

} // namespace

CKTTimeScale::CKTTimeScale(CSUUndoManager* undoManager) : CSUUndoObjectBase(undoManager) {
    DateTimeParts today;
    today.SetToday();
    m_origin = today.ToOleDate();
    m_visibleStart = m_origin;
    m_visibleFinish = m_origin + kNewVisibleDays;
}

std::unique_ptr<ISUProp> CKTTimeScale::CreateProp() const {
    return std::make_unique<CKTTimeScaleProp>();
}

void CKTTimeScale::Save(IKTSerializationStream& stream) const {
    if (!stream.IsStoring()) {
        return;
    }
    stream.WriteDouble(m_zoom)
        .WriteDouble(m_origin)
        .WriteDouble(m_visibleStart)
        .WriteDouble(m_visibleFinish)
        .WriteInt32(m_topUnit)
        .WriteInt32(m_bottomUnit)
        .WriteInt32(m_topAlign)
        .WriteInt32(m_bottomAlign)
        .WriteInt32(m_bottomCount)
        .WriteInt32(m_weekStartDay);
}

void CKTTimeScale::Load(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        return;
    }
    double dates[4] = {m_zoom, m_origin, m_visibleStart, m_visibleFinish};
    LONG values[6] = {m_topUnit,     m_bottomUnit,  m_topAlign,
                      m_bottomAlign, m_bottomCount, m_weekStartDay};
    for (double& value : dates) {
        stream.ReadDouble(&value);
    }
    for (LONG& value : values) {
        stream.ReadInt32(&value);
    }
    if (!IsValidRecord(dates, values)) {
        stream.SetFailed();
        return;
    }
    m_zoom = dates[0];
    m_origin = dates[1];
    m_visibleStart = dates[2];
    m_visibleFinish = dates[3];
    m_topUnit = values[0];
    m_bottomUnit = values[1];
    m_topAlign = values[2];
    m_bottomAlign = values[3];
    m_bottomCount = values[4];
    m_weekStartDay = values[5];
}
