/*
 * Registers a connector with its two ends when it is built, and later replaces or copies those
 * ends within an update scope.
 */
#include "gantt/KTDConnector.h"

#include "gantt/KTDUpdateScope.h"

CKTDConnector::CKTDConnector(int id, CKTDDrawing* from, CKTDDrawing* to, int value)
    : CKTDDrawing(id, value), m_from(from), m_to(to) {
    if (from != nullptr) {
        from->AddListener(this);
    }
    if (to != nullptr) {
        to->AddListener(this);
    }
}

void CKTDConnector::CopyFromConnector(const CKTDConnector& other) {
    CKTDUpdateScope update(GetDrawManager());
    CKTDDrawing::CopyFrom(other);
    // Copies pointers, so both connectors then join the same two drawings.
    SetFrom(other.GetFrom());
    SetTo(other.GetTo());
    InvalidateAll();
}

void CKTDConnector::Connect(CKTDDrawing* from, CKTDDrawing* to) {
    CKTDUpdateScope update(GetDrawManager());
    SetFrom(from);
    SetTo(to);
}
