#include "reports/KTRParamResources.h"

#include "kernel/KTResource.h"
#include "reports/KTReportStrings.h"

int CKTRParamResources::GetNameId() const {
    return ktrstr::kResourcesParameter;
}

bool CKTRParamResources::NameOf(IKTObject* object, std::wstring& name) const {
    auto* resource = dynamic_cast<IKTResource*>(object);
    if (resource == nullptr) {
        return false;
    }
    name = resource->GetName();
    return true;
}
