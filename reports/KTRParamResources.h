/*
 * Supplies the kind, the name number and the id lookup for resources; the base list does the rest.
 */
#pragma once
// The resources a report covers.

#include "reports/KTRParamObjectList.h"

// Adds no methods, only a type that callers can tell from the projects list.
class IKTRParamResources : public virtual IKTRParamObjectList {};

class CKTRParamResources : public CKTRParamObjectList, public IKTRParamResources {
public:
    using CKTRParamObjectList::CKTRParamObjectList;

    int GetKind() const override { return kParamResources; }

protected:
    int GetNameId() const override;
    bool NameOf(CKTKernel* kernel, int id, std::wstring& name) const override;
};
