/*
 * Keeps the run-time class records behind kind tests and creation by name. Registration objects
 * put records on one shared list, guarded by a mutex; FromName searches that list, and creation by
 * name passes the record it finds to that class's own factory. Kind tests need no list: they start
 * at the record GetRuntimeClass gives and follow the base-class pointers up.
 */
#include "platform/base/Object.h"

#include "platform/base/Archive.h"

#include "platform/base/TextEncoding.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Registrations run during static initialisation, in no particular order across files, so the
// list is created on first use.
struct ClassList {
    std::mutex lock;
    std::vector<const CRuntimeClass*> classes;
};

ClassList& Registered() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* list = new ClassList;
    return *list;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)),
                                             NON_SERIAL_SCHEMA, nullptr, nullptr};

namespace platform {

// Only the pointer is stored, so the record has to live as long as the list, which is never
// destroyed.
RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* pClass) {
    ClassList& list = Registered();
    std::lock_guard guard(list.lock);
    list.classes.push_back(pClass);
}

} // namespace platform

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at this class, so a class counts as derived from itself; a null pBaseClass
    // matches nothing and gives FALSE.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == pBaseClass) {
            return TRUE;
        }
    }
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName) {
        return nullptr;
    }
    // The root's record is defined above without a registration object, so a search of the list
    // would miss it.
    if (std::strcmp(lpszClassName, CObject::classCObject.m_lpszClassName) == 0) {
        return &CObject::classCObject;
    }
    ClassList& list = Registered();
    std::lock_guard guard(list.lock);
    for (const CRuntimeClass* c : list.classes) {
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) {
            return c;
        }
    }
    return nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
    return lpszClassName ? FromName(platform::WideToUtf8(lpszClassName).c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    const CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
    const CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

// The derived parts are already destroyed here, so the pointer can only identify the object.
CObject::~CObject() {
    CArchive::ForgetObject(this);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != NON_SERIAL_SCHEMA;
}

CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject) {
    return (pObject && pObject->IsKindOf(pClass)) ? pObject : nullptr;
}
