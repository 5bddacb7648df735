#include "app/KTDocumentProperty.h"

#include "app/KTSerializationStream.h"

#include <algorithm>

CKTDocumentPropertyListener::~CKTDocumentPropertyListener() {
    if (m_broadcaster != nullptr) {
        m_broadcaster->RemoveListener(this);
    }
}

CKTDocumentProperty::CKTDocumentProperty(IKTSerializationManager* manager)
    : IKTSerializationItem(manager) {}

CKTDocumentProperty::~CKTDocumentProperty() {
    for (CKTDocumentPropertyListener* listener : m_listeners) {
        listener->m_broadcaster = nullptr;
    }
}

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
    GetProp()->weekStartDay = day;
    const std::vector<CKTDocumentPropertyListener*> listeners = m_listeners;
    for (CKTDocumentPropertyListener* listener : listeners) {
        if (listener->m_broadcaster == this) {
            listener->OnWeekStartChanged(day);
        }
    }
}

void CKTDocumentProperty::AddListener(CKTDocumentPropertyListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
        return;
    }
    if (listener->m_broadcaster != nullptr) {
        listener->m_broadcaster->RemoveListener(listener);
    }
    m_listeners.push_back(listener);
    listener->m_broadcaster = this;
}

void CKTDocumentProperty::RemoveListener(CKTDocumentPropertyListener* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) {
        m_listeners.erase(found);
        listener->m_broadcaster = nullptr;
    }
}

void CKTDocumentProperty::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        stream.WriteInt32(GetProp()->weekStartDay);
        GetDefaultCalendar()->Store(stream);
        return;
    }
    stream.ReadInt32(&GetProp()->weekStartDay);
    GetDefaultCalendar()->Load(stream);
}
