#include "reports/KTRParamProjects.h"

#include "kernel/KTProject.h"
#include "reports/KTReportStrings.h"

int CKTRParamProjects::GetNameId() const {
    return ktrstr::kProjectsParameter;
}

bool CKTRParamProjects::NameOf(IKTObject* object, std::wstring& name) const {
    auto* project = dynamic_cast<IKTProject*>(object);
    if (project == nullptr) {
        return false;
    }
    name = project->GetName();
    return true;
}
