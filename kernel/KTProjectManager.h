#pragma once
// The kernel's list of projects in creation order. It creates and deletes projects, carries out
// the changes of their properties and iterates them; every change is bracketed, undoable and
// announced on the kernel bus. Out-of-range indexes, missing projects and unchanged values are
// ignored without a bracket or an event.

#include "kernel/IteratorT.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTProject.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>
#include <string>
#include <vector>

class IKTProjectManager : public virtual IKTObject {
public:
    // A new project with its outline and summary task, announced with keProjectAdd.
    virtual IKTProject* CreateProject() = 0;
    virtual void DeleteProject(IKTProject* project) = 0;
    virtual void DeleteProjectAt(int index) = 0;
    virtual int GetCount() = 0;
    virtual IteratorT<IKTProject*> GetProjects() = 0;
    virtual IteratorT<IKTProject*> GetProjectsReverse() = 0;
};

struct CKTProjectManagerProp : CSUPropT<CKTProjectManagerProp> {
    std::vector<CKTObjectPtrT<CKTProject>> projects;

    bool operator==(const CKTProjectManagerProp& other) const { return projects == other.projects; }
};

class CKTProjectManager : public IKTProjectManager, public CKTObject, public CSUUndoObjectBase {
public:
    using ProjectList = std::vector<CKTObjectPtrT<CKTProject>>;

    explicit CKTProjectManager(CKTKernel** kernelCell);

    kt_classid GetClassId() const override { return kt_cid_project_manager; }
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;

    CKTProject* CreateProject() override;
    // Nothing for anything but a listed project.
    void DeleteProject(IKTProject* project) override;
    void DeleteProjectAt(int index) override;
    int GetCount() override;
    IteratorT<IKTProject*> GetProjects() override;
    IteratorT<IKTProject*> GetProjectsReverse() override;

    // The setters projects forward here. The root task's dates are not touched by the
    // project's.
    void SetStartDate(CKTProject* project, double date);
    void SetFinishDate(CKTProject* project, double date);
    // Compared with the summary task's name; renames it and keeps a copy in the record.
    void SetName(CKTProject* project, const std::wstring& name);
    void SetAutor(CKTProject* project, const std::wstring& author);
    void SetCompany(CKTProject* project, const std::wstring& company);

    // Appends a project just made (never listed before); no bracket, no event.
    void AddProject(CKTProject* project);
    // -1 for no project; the count for one that is not listed.
    int IndexOf(CKTProject* project);
    // Gives a new project its outline, root item and summary task (named with the default
    // project name, starting at the project's start).
    void InitNewProject(CKTProject* project);
    // The list at the current version; null when the manager is not alive.
    const ProjectList* GetProjectList();

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    const CKTProjectManagerProp* Prop();
    CKTProjectManagerProp* EditProp();
    // Writes a date of the project unless it lies within 1e-6 of the stored one.
    template <class Fire>
    void SetDate(CKTProject* project, double CKTProjectProp::*field, double date, const Fire& fire);
    template <class Fire>
    void SetText(CKTProject* project, std::wstring CKTProjectProp::*field, const std::wstring& text,
                 const Fire& fire);
};
