/*
 * Keeps one state object per number, made when first asked for, and passes control from one to the
 * next by leaving the old before entering the new. The hot zone is watched through its drawing:
 * when that drawing reports its deletion, OnEvent drops the zone and falls back to kNothing.
 */
#include "gantt/KTDStateManager.h"

#include "gantt/KTDDrawing.h"
#include "gantt/KTDStateHolding.h"
#include "gantt/KTDStateMouseOn.h"
#include "gantt/KTDStateNothing.h"
#include "gantt/KTDStateWYSIWYG.h"

CKTDStateManager::CKTDStateManager(CKTDDrawManager* drawManager) : m_drawManager(drawManager) {}

CKTDStateManager::~CKTDStateManager() = default;

CKTDState* CKTDStateManager::StateOf(int number) {
    // Indexing adds a null entry for a number not asked for before. That null triggers the making,
    // and later calls reuse the object with whatever it remembers.
    auto& state = m_states[number];
    if (state == nullptr) {
        switch (number) {
        case kMouseOn:
            state = std::make_unique<CKTDStateMouseOn>(this);
            break;
        case kHolding:
            state = std::make_unique<CKTDStateHolding>(this);
            break;
        case kWYSIWYG:
            state = std::make_unique<CKTDStateWYSIWYG>(this);
            break;
        default:
            state = std::make_unique<CKTDStateNothing>(this);
            break;
        }
    }
    return state.get();
}

CKTDState* CKTDStateManager::GetState() {
    return StateOf(m_current);
}

void CKTDStateManager::SetState(int number) {
    if (number == m_current) {
        return;
    }
    // OnLeave runs while m_current still names the old state, and OnEnter once it names the new
    // one.
    GetState()->OnLeave();
    m_current = number;
    GetState()->OnEnter();
}

void CKTDStateManager::SetHotZone(CKTDActiveZone* zone) {
    if (zone == m_hot) {
        return;
    }
    if (m_hot != nullptr && m_hot->GetDrawing() != nullptr) {
        m_hot->GetDrawing()->RemoveListener(this);
    }
    m_hot = zone;
    if (m_hot != nullptr && m_hot->GetDrawing() != nullptr) {
        m_hot->GetDrawing()->AddListener(this);
    }
}

void CKTDStateManager::OnEvent(const CKTDEvent& event) {
    if (!event.IsKindOf(deDeleteDrawing) || m_hot == nullptr) {
        return;
    }
    if (static_cast<const CKTDIEDeleteDrawing&>(event).drawing == m_hot->GetDrawing()) {
        // The zone goes before the state changes, so OnLeave and OnEnter find no hot zone instead
        // of one whose drawing is being deleted.
        SetHotZone(nullptr);
        SetState(kNothing);
    }
}
