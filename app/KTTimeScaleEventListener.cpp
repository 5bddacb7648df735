/*
 * Relays calls to the attached timescale through m_timeScale, which the timescale's AddListener
 * and RemoveListener set and clear. Each method tests that pointer afresh, so a listener may be
 * used before it is attached and after its timescale is gone. Without a timescale the setters do
 * nothing.
 */
#include "app/KTTimeScaleEventListener.h"

#include "kernel/DateTimeParts.h"

CKTTimeScaleEventListener::~CKTTimeScaleEventListener() {
    if (m_timeScale != nullptr) {
        // Leaving the list here keeps the timescale from later calling a listener that no longer
        // exists.
        m_timeScale->RemoveListener(this);
    }
}

double CKTTimeScaleEventListener::DateToX(double date) const {
    return m_timeScale != nullptr ? m_timeScale->DateToX(date) : date;
}

double CKTTimeScaleEventListener::XToDate(double x) const {
    return m_timeScale != nullptr ? m_timeScale->XToDate(x) : x;
}

double CKTTimeScaleEventListener::GetOrigin() const {
    return m_timeScale != nullptr ? m_timeScale->GetOrigin() : 0.0;
}

void CKTTimeScaleEventListener::SetOrigin(double date) {
    if (m_timeScale != nullptr) {
        m_timeScale->SetOrigin(date);
    }
}

void CKTTimeScaleEventListener::SetVisibleRange(double start, double finish) {
    if (m_timeScale != nullptr) {
        m_timeScale->SetVisibleRange(start, finish);
    }
}

int CKTTimeScaleEventListener::GetBottomUnit() const {
    return m_timeScale != nullptr ? m_timeScale->GetBottomUnit() : dsuDay;
}

bool CKTTimeScaleEventListener::GetTickAround(double date, double& start, double& end) {
    // Without a timescale the answer is false and start and end keep the caller's values.
    return m_timeScale != nullptr && m_timeScale->GetTickAround(date, start, end);
}

void CKTTimeScaleEventListener::GetAlignedVisibleRange(double& start, double& finish) const {
    // Unattached, both arguments stay as the caller passed them, so they need values beforehand.
    if (m_timeScale != nullptr) {
        m_timeScale->GetAlignedVisibleRange(start, finish);
    }
}

double CKTTimeScaleEventListener::SnapStartDate(double date) {
    return m_timeScale != nullptr ? m_timeScale->SnapStartDate(date) : date;
}

double CKTTimeScaleEventListener::SnapFinishDate(double date) {
    return m_timeScale != nullptr ? m_timeScale->SnapFinishDate(date) : date;
}
