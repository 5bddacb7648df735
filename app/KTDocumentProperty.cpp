/*
 * Holds the week's first day and the default calendar in one property object made on first use,
 * and carries both through the workspace stream. A setter call with a different day is passed on
 * to the listeners.
 */
#include "app/KTDocumentProperty.h"

#include "app/KTSerializationStream.h"

#include <algorithm>

CKTDocumentProperty::CKTDocumentProperty(IKTSerializationManager* manager)
    : IKTSerializationItem(manager) {}

CKTDocumentProperty::~CKTDocumentProperty() = default;

CKTDocumentPropertyProp* CKTDocumentProperty::GetProp() {
    if (m_prop == nullptr) {
        m_prop = std::make_unique<CKTDocumentPropertyProp>();
    }
    return m_prop.get();
}

CKTDefaultCalendar* CKTDocumentProperty::GetDefaultCalendar() {
    CKTDocumentPropertyProp& prop = *GetProp();
    if (prop.defaultCalendar == nullptr) {
        prop.defaultCalendar = std::make_unique<CKTDefaultCalendar>();
    }
    return prop.defaultCalendar.get();
}

void CKTDocumentProperty::SetWeekStartDay(LONG day) {
    if (GetProp()->weekStartDay == day) {
        return;
    }
    // Stored before the listeners are told, so one that reads the property during the call finds
    // the new day.
    GetProp()->weekStartDay = day;
    m_listeners.ForEach(
        [day](CKTDocumentPropertyListener& listener) { listener.OnWeekStartChanged(day); });
}

void CKTDocumentProperty::AddListener(CKTDocumentPropertyListener* listener) {
    m_listeners.Add(listener);
}

void CKTDocumentProperty::RemoveListener(CKTDocumentPropertyListener* listener) {
    m_listeners.Remove(listener);
}

void CKTDocumentProperty::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        stream.WriteInt32(GetProp()->weekStartDay);
        GetDefaultCalendar()->Store(stream);
        return;
    }
    // Goes straight into the field rather than through SetWeekStartDay, so a load notifies no
    // listener.
    stream.ReadInt32(&GetProp()->weekStartDay);
    // A weekday number, 0 Sunday to 6 Saturday; anything else is damage.
    if (GetProp()->weekStartDay < 0 || GetProp()->weekStartDay > 6) {
        // A stored 7, for example, fails the stream here and the calendar's part is left unread.
        stream.SetFailed();
        return;
    }
    GetDefaultCalendar()->Load(stream);
}
