#pragma once
// A view's controller: it listens to the kernel's client bus and to undo, and builds its
// view's rows from the kernel.

#include "grid/KTBaseController.h"

#include "kernel/KTKernelEventListener.h"

class CKTBaseView;
class CKTKernel;

class CKTBaseViewController : public CKTKernelEventListenerBase, public CKTBaseController {
public:
    explicit CKTBaseViewController(CSUUndoManager* undoManager);

    virtual void FillRows() = 0;

    void SetView(CKTBaseView* view) { m_view = view; }
    CKTBaseView* GetView() const { return m_view; }
    // Joins the kernel's client bus.
    void SetKernel(CKTKernel* kernel);
    CKTKernel* GetKernel() const { return m_kernel; }

    using KernelKinds = CKTKernelEventListenerBase::Kinds;
    const KernelKinds* GetHeardKinds() const final { return GetHeardKernelKinds(); }
    // The kernel events OnEvent is called for (CEventListener::GetHeardKinds), under a name of
    // its own: a controller that also listens on another bus would otherwise answer for both.
    virtual const KernelKinds* GetHeardKernelKinds() const { return nullptr; }

private:
    CKTBaseView* m_view = nullptr;
    CKTKernel* m_kernel = nullptr;
};
