/*
 * Looks an id up among the registered objects and returns it only if it has the wanted type and is
 * still listed, otherwise null.
 */
#include "reports/KTRObjectLookup.h"

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"

namespace reports {

IKTProject* FindListedProject(CKTKernel* kernel, int id) {
    if (kernel == nullptr) {
        return nullptr;
    }
    auto* project = dynamic_cast<IKTProject*>(kernel->GetObjectManager()->FindById(id));
    // A project counts as listed while its index is below the manager's count, a resource while
    // its index is not negative.
    const bool listed =
        project != nullptr && project->GetIndex() < kernel->GetProjectManager()->GetCount();
    return listed ? project : nullptr;
}

IKTResource* FindListedResource(CKTKernel* kernel, int id) {
    if (kernel == nullptr) {
        return nullptr;
    }
    auto* resource = dynamic_cast<IKTResource*>(kernel->GetObjectManager()->FindById(id));
    return resource != nullptr && resource->GetIndex() >= 0 ? resource : nullptr;
}

} // namespace reports
