/*
 * Resolves a project id to its name through the object lookup, leaving the caller's name untouched
 * when the lookup finds no project.
 */
#include "reports/KTRParamProjects.h"

#include "kernel/KTProject.h"
#include "reports/KTRObjectLookup.h"
#include "reports/KTReportStrings.h"

int CKTRParamProjects::GetNameId() const {
    return ktrstr::kProjectsParameter;
}

bool CKTRParamProjects::NameOf(CKTKernel* kernel, int id, std::wstring& name) const {
    IKTProject* object = reports::FindListedProject(kernel, id);
    if (object == nullptr) {
        return false;
    }
    name = object->GetName();
    return true;
}
