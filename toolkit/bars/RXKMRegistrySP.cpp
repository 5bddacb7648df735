/*
 * Creates the registry object on demand, from a replaceable class, and owns it. Passing null to
 * SetRuntimeClass restores the default class.
 */
#include "toolkit/bars/RXKMRegistrySP.h"

const CRuntimeClass* CRXKMRegistrySP::m_pRTIDefault = nullptr;

BOOL CRXKMRegistrySP::SetRuntimeClass(const CRuntimeClass* pRTI) {
    if (pRTI != nullptr && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CRXKMRegistry))) {
        return FALSE;
    }
    m_pRTIDefault = pRTI;
    return TRUE;
}

CRXKMRegistry& CRXKMRegistrySP::Create(BOOL bAdmin, BOOL bReadOnly) {
    if (!m_pRegistry) {
        CObject* created = m_pRTIDefault ? m_pRTIDefault->CreateObject() : nullptr;
        auto* registry = dynamic_cast<CRXKMRegistry*>(created);
        if (registry == nullptr) {
            delete created;
            registry = new CRXKMRegistry;
        }
        m_pRegistry.reset(registry);
        // Both ways of creating the object use default modes, so the requested ones are applied
        // here before anyone uses it.
        m_pRegistry->SetModes(bAdmin, bReadOnly);
    }
    return *m_pRegistry;
}
