/*
 * Joins the kernel's client event manager on construction and dispatches its events through
 * m_handlers, a map from event type to member function; types without an entry are ignored.
 */
#include "dialogs/KTBaseDlgController_KU.h"

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTObject.h"

CKTBaseDlgController_KU::CKTBaseDlgController_KU(CKTKernel* kernel, CSUUndoManager* undoManager)
    : CKTBaseController(undoManager), m_kernel(kernel), m_undoManager(undoManager) {
    if (kernel != nullptr && kernel->GetClientEventManager() != nullptr)
        kernel->GetClientEventManager()->AddListener(this);
}

void CKTBaseDlgController_KU::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end())
        (this->*handler->second)(event);
}

IKTObject* CKTBaseDlgController_KU::FindObject(LONG id) const {
    // A negative id means no object and gives null without a lookup, while 0 is looked up.
    return m_kernel != nullptr && id >= 0 ? m_kernel->GetObjectManager()->FindById(id) : nullptr;
}
