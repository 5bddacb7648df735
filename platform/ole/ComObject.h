#pragma once
// The reference counting and QueryInterface of an object that implements one interface
// (and IUnknown): it starts with one reference, owned by whoever created it with new, and
// deletes itself when the last reference goes.

#include "platform/ole/Unknown.h"

namespace platform::ole {

template <class Interface, const IID& InterfaceId> class ComObject : public Interface {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        if (!ppvObject)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == InterfaceId) {
            *ppvObject = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    ULONG m_references = 1;
};

} // namespace platform::ole
