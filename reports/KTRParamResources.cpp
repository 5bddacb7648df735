/*
 * Resolves a resource id to its name through the object lookup, leaving the caller's name
 * untouched when the lookup finds no resource.
 */
#include "reports/KTRParamResources.h"

#include "kernel/KTResource.h"
#include "reports/KTRObjectLookup.h"
#include "reports/KTReportStrings.h"

int CKTRParamResources::GetNameId() const {
    return ktrstr::kResourcesParameter;
}

bool CKTRParamResources::NameOf(CKTKernel* kernel, int id, std::wstring& name) const {
    IKTResource* object = reports::FindListedResource(kernel, id);
    if (object == nullptr) {
        return false;
    }
    name = object->GetName();
    return true;
}
