#pragma once
// The owning holder of one registry object: every saver and loader keeps one on its stack, so
// each load or save gets its own object and key, closed when the holder goes.

#include "toolkit/bars/RXKMRegistry.h"

#include <memory>

class CRXKMRegistrySP {
public:
    CRXKMRegistrySP() = default;
    CRXKMRegistrySP(const CRXKMRegistrySP&) = delete;
    CRXKMRegistrySP& operator=(const CRXKMRegistrySP&) = delete;

    // The owned object, made on the first call (of the class chosen with SetRuntimeClass, else
    // a CRXKMRegistry) with these modes; later calls return it unchanged.
    CRXKMRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

    // The process-wide registry class; a class not derived from CRXKMRegistry is refused.
    static BOOL SetRuntimeClass(const CRuntimeClass* pRTI);

private:
    std::unique_ptr<CRXKMRegistry> m_pRegistry;
    static const CRuntimeClass* m_pRTIDefault;
};
