#include "app/KTTimeScale.h"

#include "app/KTSerializationStream.h"
#include "kernel/DateTimeParts.h"

namespace {

constexpr double kNewVisibleDays = 28.0;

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
    LONG values[6] = {m_topUnit,     m_bottomUnit,  m_topAlign,
                      m_bottomAlign, m_bottomCount, m_weekStartDay};
    stream.ReadDouble(&m_zoom)
        .ReadDouble(&m_origin)
        .ReadDouble(&m_visibleStart)
        .ReadDouble(&m_visibleFinish);
    for (LONG& value : values) {
        stream.ReadInt32(&value);
    }
    m_topUnit = values[0];
    m_bottomUnit = values[1];
    m_topAlign = values[2];
    m_bottomAlign = values[3];
    m_bottomCount = values[4];
    m_weekStartDay = values[5];
}
