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

private:
    CKTBaseView* m_view = nullptr;
    CKTKernel* m_kernel = nullptr;
};
