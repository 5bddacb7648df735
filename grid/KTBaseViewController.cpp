/*
 * Keeps the kernel pointer and adds the controller as a listener on that kernel's client event
 * manager, when it has one.
 */
#include "grid/KTBaseViewController.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManagerBase.h"

CKTBaseViewController::CKTBaseViewController(CSUUndoManager* undoManager)
    : CKTBaseController(undoManager) {}

void CKTBaseViewController::SetKernel(CKTKernel* kernel) {
    m_kernel = kernel;
    if (kernel != nullptr && kernel->GetClientEventManager() != nullptr)
        kernel->GetClientEventManager()->AddListener(this);
}
