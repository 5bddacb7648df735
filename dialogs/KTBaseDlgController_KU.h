#pragma once
// A controller whose target lives in the kernel: it follows the kernel's client bus and the
// undo manager while it lives. Each concrete one keeps a table of the event kinds it handles.

#include "dialogs/KTBaseDlgController.h"

#include "grid/KTBaseController.h"

#include "kernel/Event.h"
#include "kernel/KTKernelEventEnum.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTObjectAlive.h"

#include "platform/base/WinTypes.h"

#include <map>

class CKTKernel;
class IKTObject;

class CKTBaseDlgController_KU : public CKTBaseDlgController,
                                public CKTBaseController,
                                public CKTKernelEventListenerBase {
public:
    CKTBaseDlgController_KU(CKTKernel* kernel, CSUUndoManager* undoManager);

    CKTKernel* GetKernel() const { return m_kernel; }
    CSUUndoManager* GetUndoManager() const { return m_undoManager; }
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;

protected:
    using Handler = void (CKTBaseDlgController_KU::*)(const CEvent<CKTKernelEventEnum>&);
    template <class Controller>
    void Handle(CKTKernelEventEnum kind,
                void (Controller::*handler)(const CEvent<CKTKernelEventEnum>&)) {
        m_handlers[kind] = static_cast<Handler>(handler);
    }
    // A kept target by its id: the kernel frees the objects no reachable undo version holds,
    // so a pointer kept between dialogs is used only while its id still finds it.
    template <class Object> Object* Find(LONG id) const {
        return dynamic_cast<Object*>(FindObject(id));
    }
    // The kept object still there and alive.
    template <class Object> bool IsKeptAlive(Object* object, LONG id) const {
        return object != nullptr && Find<Object>(id) == object && KTIsAlive(object);
    }

private:
    IKTObject* FindObject(LONG id) const;

    CKTKernel* m_kernel;
    CSUUndoManager* m_undoManager;
    std::map<CKTKernelEventEnum, Handler> m_handlers;
};
