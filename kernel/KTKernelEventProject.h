/*
 * Tells listeners which project changed and, by the kind, in what respect. The pointer is held
 * once in the family class and read through GetProject, whatever the leaf. The update leaves store
 * no old or new value, so a listener reads the current one from the project, which must still
 * exist at delivery.
 */
#pragma once
// Project events: every one carries the project; the deletion also carries its object id.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"
#include "platform/base/WinTypes.h"

class CKTKernelEventProject : public CKTKernelEventBase {
public:
    explicit CKTKernelEventProject(IKTProject* project) : m_project(project) {}
    IKTProject* GetProject() const { return m_project; }

    CKTKernelEventEnum GetType() const override { return keProject; }
    std::unique_ptr<CEvent<CKTKernelEventEnum>> Clone() const override {
        // Copies the family class as itself. Leaves replace this through the template; without
        // that, a deletion would be cut down to a plain project event and lose its id.
        return std::make_unique<CKTKernelEventProject>(*this);
    }

private:
    IKTProject* m_project;
};

class CKTKernelEventProjectAdd
    : public CKTKernelEventT<CKTKernelEventProjectAdd, CKTKernelEventProject, keProjectAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventProjectDel
    : public CKTKernelEventT<CKTKernelEventProjectDel, CKTKernelEventProject, keProjectDel> {
public:
    // The only constructor offered takes both values, so a deletion cannot be announced without an
    // id.
    CKTKernelEventProjectDel(IKTProject* project, LONG projectId)
        : CKTKernelEventT(project), m_projectId(projectId) {}
    LONG GetProjectId() const { return m_projectId; }

private:
    // A number held by value stays valid after the project object is gone, which the inherited
    // pointer does not.
    LONG m_projectId;
};

class CKTKernelEventProjectUpdate
    : public CKTKernelEventT<CKTKernelEventProjectUpdate, CKTKernelEventProject, keProjectUpdate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// If the start date changes twice before delivery, both events lead a listener to the second date,
// because neither stores one.
class CKTKernelEventProjectUpdateStartDate
    : public CKTKernelEventT<CKTKernelEventProjectUpdateStartDate, CKTKernelEventProjectUpdate,
                             keProjectUpdateStartDate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventProjectUpdateFinishDate
    : public CKTKernelEventT<CKTKernelEventProjectUpdateFinishDate, CKTKernelEventProjectUpdate,
                             keProjectUpdateFinishDate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventProjectUpdateName
    : public CKTKernelEventT<CKTKernelEventProjectUpdateName, CKTKernelEventProjectUpdate,
                             keProjectUpdateName> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventProjectUpdateAutor
    : public CKTKernelEventT<CKTKernelEventProjectUpdateAutor, CKTKernelEventProjectUpdate,
                             keProjectUpdateAutor> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventProjectUpdateCompany
    : public CKTKernelEventT<CKTKernelEventProjectUpdateCompany, CKTKernelEventProjectUpdate,
                             keProjectUpdateCompany> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};
