/*
 * Creates, lists, edits and deletes projects. The list lies in the manager's own record, read
 * through GetProjectList and changed through EditProp. The setters share one path: compare with
 * the stored value, open an update guard, store, then fire the matching event, so an equal value
 * causes neither guard nor event. A new project is announced first and then given its outline and
 * summary task.
 */
#include "kernel/KTProjectManager.h"

#include "kernel/CompareDoubles.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTListAlgorithmT.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"

#include <cmath>

namespace {

// The walk over the project list, forward or reverse.
class CProjectAlgFull : public CKTListAlgorithmT<CKTProject, IKTProject> {
public:
    CProjectAlgFull(CKTProjectManager& manager, bool reverse)
        : CKTListAlgorithmT(&manager, reverse), m_manager(&manager) {}

    // The copy walks for the same manager and takes over the base's state through the copy
    // constructor.
    std::unique_ptr<IteratorAlgorithmBaseT<CKTProject, IKTProject>>
    CloneAlgorithm() const override {
        return std::make_unique<CProjectAlgFull>(*this);
    }

protected:
    // Asked of the manager at each call and not kept, so the walk holds no pointer into the
    // record.
    const List* GetList() const override { return m_manager->GetProjectList(); }

private:
    CKTProjectManager* m_manager;
};

} // namespace

CKTProjectManager::CKTProjectManager(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

std::unique_ptr<ISUProp> CKTProjectManager::CreateProp() const {
    return std::make_unique<CKTProjectManagerProp>();
}

const CKTProjectManagerProp* CKTProjectManager::Prop() {
    return static_cast<const CKTProjectManagerProp*>(ReadCurrentProp());
}

CKTProjectManagerProp* CKTProjectManager::EditProp() {
    return static_cast<CKTProjectManagerProp*>(GetCurrentProp());
}

// The manager adds nothing to the stream.
void CKTProjectManager::Write(IKTKernelStreamWrite& /*stream*/) {}

void CKTProjectManager::Read(IKTKernelStreamRead& stream) {
    // The helper is handed the stream alone, so what it reads does not enter the project list
    // here.
    KTReadOldManagerList(stream);
}

// Null without a record, which GetCount and IndexOf treat as an empty list. The pointer leads into
// the record, so do not hold it across a change to the list.
const CKTProjectManager::ProjectList* CKTProjectManager::GetProjectList() {
    const CKTProjectManagerProp* prop = Prop();
    return prop != nullptr ? &prop->projects : nullptr;
}

int CKTProjectManager::GetCount() {
    const ProjectList* projects = GetProjectList();
    return projects != nullptr ? static_cast<int>(projects->size()) : 0;
}

IteratorT<IKTProject*> CKTProjectManager::GetProjects() {
    return IteratorT<IKTProject*>(CProjectAlgFull::Create<CProjectAlgFull>(*this, false));
}

IteratorT<IKTProject*> CKTProjectManager::GetProjectsReverse() {
    return IteratorT<IKTProject*>(CProjectAlgFull::Create<CProjectAlgFull>(*this, true));
}

CKTProject* CKTProjectManager::CreateProject() {
    // Lives to the end of the method, so the creation, the event and the outline's set-up all fall
    // within one guard.
    CKTUpdateGuard update(*GetKernel());
    auto* project = dynamic_cast<CKTProject*>(GetObjectManager()->GetObject(kt_cid_project));
    if (project == nullptr) {
        return nullptr;
    }
    // Fired while the project still has no outline, and so no name. Events from the set-up below
    // come after it.
    GetKernel()->GetKernelEventManager()->FireProjectAdd(project);
    InitNewProject(project);
    return project;
}

void CKTProjectManager::InitNewProject(CKTProject* project) {
    auto* outline =
        dynamic_cast<CKTTreeItemManager*>(GetObjectManager()->GetObject(kt_cid_tree_item_manager));
    CKTTaskManager* tasks = GetKernel()->GetTaskManager();
    if (project == nullptr || outline == nullptr || tasks == nullptr) {
        return;
    }
    project->SetOutline(outline);
    // The root item has to exist before the task is made, as CreateTask is given that item.
    outline->CreateRoot();
    outline->SetProject(project);
    CKTTask* root = tasks->CreateTask(outline->GetRootItem());
    if (root == nullptr) {
        return;
    }
    root->SetStartDate(project->GetStartDate());
    // The name goes to the task alone, which is where GetName looks. The record's copy stays empty
    // until SetName or Read fills it.
    root->SetName(GetKernel()->GetDefValues()->GetDefaultProjectName());
}

void CKTProjectManager::AddProject(CKTProject* project) {
    CKTProjectManagerProp* prop = EditProp();
    if (prop == nullptr || project == nullptr) {
        return;
    }
    // A project joins when it is made, and ids are never used again: it cannot be listed yet.
    // (Looking for it made an import of many projects take time growing with their square.)
    prop->projects.emplace_back(project);
}

int CKTProjectManager::IndexOf(CKTProject* project) {
    if (project == nullptr) {
        return -1;
    }
    const ProjectList* projects = GetProjectList();
    if (projects == nullptr) {
        return 0;
    }
    // Entries are compared by id, so none of the references has to be resolved for the search.
    const LONG id = project->GetId();
    for (std::size_t i = 0; i < projects->size(); ++i) {
        if ((*projects)[i].GetId() == id) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(projects->size());
}

void CKTProjectManager::DeleteProjectAt(int index) {
    // Also catches both answers of IndexOf for a project that is not listed: -1 for null, and the
    // count otherwise. With three projects an unlisted one gives 3, and 3 >= 3 returns.
    if (index < 0 || index >= GetCount()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    // Fetched before the entry is erased, because the event at the end still needs the project.
    CKTProject* project = (*GetProjectList())[static_cast<std::size_t>(index)].Get();
    // The entry is still in the list during this call, so IndexOf finds the project until the
    // erase below.
    project->MarkDeleted();
    CKTProjectManagerProp* prop = EditProp();
    prop->projects.erase(prop->projects.begin() + index);
    GetKernel()->GetKernelEventManager()->FireProjectDel(project, project->GetId());
}

void CKTProjectManager::DeleteProject(IKTProject* project) {
    // Gives null for a null argument and for any other kind of IKTProject; both are ignored.
    auto* listed = dynamic_cast<CKTProject*>(project);
    if (listed != nullptr) {
        DeleteProjectAt(IndexOf(listed));
    }
}

// The member pointer picks the date and `fire` the event, so start and finish follow the same
// steps.
template <class Fire>
void CKTProjectManager::SetDate(CKTProject* project, double CKTProjectProp::*field, double date,
                                const Fire& fire) {
    const CKTProjectProp* prop = project != nullptr ? project->Prop() : nullptr;
    // With 100.0 stored, 100.0000005 is no change, while 100.00001 is stored. NaN and infinity
    // never reach the record.
    if (prop == nullptr || !std::isfinite(date) || CompareDoubles(prop->*field, date, 1e-6) == 0) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    // The record read above served only for the comparison; the write asks for the editable one,
    // inside the guard.
    project->EditProp()->*field = date;
    fire(*GetKernel()->GetKernelEventManager());
}

// The counterpart of SetDate for texts. The comparison is exact, so a change of case alone is
// stored and announced.
template <class Fire>
void CKTProjectManager::SetText(CKTProject* project, std::wstring CKTProjectProp::*field,
                                const std::wstring& text, const Fire& fire) {
    const CKTProjectProp* prop = project != nullptr ? project->Prop() : nullptr;
    if (prop == nullptr || prop->*field == text) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    project->EditProp()->*field = text;
    fire(*GetKernel()->GetKernelEventManager());
}

void CKTProjectManager::SetStartDate(CKTProject* project, double date) {
    // The event is passed in as a function, so that SetDate can fire it after the value is stored,
    // and not at all when nothing changed.
    SetDate(project, &CKTProjectProp::startDate, date,
            [project](CKTKernelEventManager& bus) { bus.FireProjectUpdateStartDate(project); });
}

void CKTProjectManager::SetFinishDate(CKTProject* project, double date) {
    SetDate(project, &CKTProjectProp::finishDate, date,
            [project](CKTKernelEventManager& bus) { bus.FireProjectUpdateFinishDate(project); });
}

void CKTProjectManager::SetAutor(CKTProject* project, const std::wstring& author) {
    SetText(project, &CKTProjectProp::author, author,
            [project](CKTKernelEventManager& bus) { bus.FireProjectUpdateAutor(project); });
}

void CKTProjectManager::SetCompany(CKTProject* project, const std::wstring& company) {
    SetText(project, &CKTProjectProp::company, company,
            [project](CKTKernelEventManager& bus) { bus.FireProjectUpdateCompany(project); });
}

void CKTProjectManager::SetName(CKTProject* project, const std::wstring& name) {
    CKTTask* root = project != nullptr && !project->IsDead() ? project->GetRootTask() : nullptr;
    // Compared with the task's name and not the record's copy, which can lag behind: in a new
    // project the task has the default name while the copy is empty.
    if (root == nullptr || root->GetName() == name) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    // The task holds the real name and is renamed first. The copy follows, for Write to fall back
    // on when there is no summary task, and the event comes once both agree.
    root->SetName(name);
    project->EditProp()->name = name;
    GetKernel()->GetKernelEventManager()->FireProjectUpdateName(project);
}
