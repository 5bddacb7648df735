#pragma once
// The root of the class library's objects: run-time class information, kind tests, creation
// by class name and archiving. A class states what it supports with one macro pair:
//   DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC       kind tests (IsKindOf, DYNAMIC_DOWNCAST)
//   DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE   + creation through its CRuntimeClass
//   DECLARE_SERIAL / IMPLEMENT_SERIAL         + archiving with a schema (CArchive objects)
// The class name stored in an archive is the name given to the IMPLEMENT_ macro, and loading
// finds the class again by that name, so it must be unique in the program.

#include "platform/base/WinTypes.h"

class CArchive;
class CObject;

// Or'ed into a schema: loading accepts every stored schema and the object asks the archive
// which one it reads (CArchive::GetObjectSchema). Only the low 16 bits are stored.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000;
// The schema of a class that is not archived.
constexpr UINT NON_SERIAL_SCHEMA = 0xFFFF;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Classes known to the program by name (case-sensitive); null when there is none.
    static const CRuntimeClass* FromName(LPCSTR lpszClassName);
    static const CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);
};

class CObject {
public:
    static const CRuntimeClass classCObject;

    // Tells an archive in the middle of reading this object that it is gone (CArchive).
    virtual ~CObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Writes or reads the object's own fields; nothing by default.
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// The object itself when it is of the class or derived from it, else null.
CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject);

namespace platform {

// Makes a class known by name; the IMPLEMENT_ macros create one per class.
struct RuntimeClassRegistration {
    explicit RuntimeClassRegistration(const CRuntimeClass* pClass);
};

} // namespace platform

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DYNAMIC_DOWNCAST(class_name, object)                                                       \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
    DECLARE_DYNCREATE(class_name)                                                                  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define PLATFORM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)               \
    const CRuntimeClass class_name::class##class_name = {                                          \
        #class_name, static_cast<int>(sizeof(class_name)), (schema), (pfnNew),                     \
        RUNTIME_CLASS(base_class_name)};                                                           \
    static const platform::RuntimeClassRegistration registration##class_name(                      \
        RUNTIME_CLASS(class_name));                                                                \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                     \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    PLATFORM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NON_SERIAL_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    PLATFORM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NON_SERIAL_SCHEMA,                \
                                    class_name::CreateObject)

// Needs platform/base/Archive.h where it is used.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                      \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    PLATFORM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                         \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                  \
        return ar;                                                                                 \
    }
