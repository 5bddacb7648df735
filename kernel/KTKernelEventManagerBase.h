#pragma once
// The client bus and the interface through which listeners join a kernel bus. The client bus
// keeps the bus defaults: one pass per flush, and what is posted while it dispatches is
// dropped, so the user interface hears every update exactly once, as one batch.

#include "kernel/EventManager.h"
#include "kernel/KTKernelEventEnum.h"
#include "kernel/KTKernelEventListener.h"

class IKTKernelEventManager {
public:
    virtual ~IKTKernelEventManager() = default;
    virtual void AddListener(IKTKernelEventListener* listener) = 0;
    virtual void RemoveListener(IKTKernelEventListener* listener) = 0;
    virtual bool IsDispatching() const = 0;
};

class CKTKernelEventManagerBase : public CEventManager<CKTKernelEventEnum>,
                                  public IKTKernelEventManager {
public:
    void AddListener(IKTKernelEventListener* listener) override {
        CEventManager::AddListener(listener);
    }
    void RemoveListener(IKTKernelEventListener* listener) override {
        CEventManager::RemoveListener(listener);
    }
    bool IsDispatching() const override { return CEventManager::IsDispatching(); }
};
