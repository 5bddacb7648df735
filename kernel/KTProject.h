#pragma once
// A project: a named outline with an author, a company and a start and a finish date. It owns
// one outline manager, whose root item shows the project's summary task; the project's name is
// that task's name. A project placed under a task of another project has mirrors of its root
// item there. Every change goes through the project manager.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTTreeItemObject.h"
#include "kernel/SUProp.h"

#include <memory>
#include <string>

class CKTProjectManager;
class CKTTask;
class CKTTreeItemManager;
class IKTTreeItemManager;

class IKTProject : public virtual IKTObject {
public:
    virtual IKTTreeItemManager* GetTreeItemManager() = 0;
    // Dates within 1e-6 of the stored ones are no change.
    virtual void SetStartDate(double date) = 0;
    virtual double GetStartDate() = 0;
    virtual void SetFinishDate(double date) = 0;
    virtual double GetFinishDate() = 0;
    // Renames the summary task.
    virtual void SetName(const std::wstring& name) = 0;
    // The summary task's name.
    virtual std::wstring GetName() = 0;
    virtual void SetAutor(const std::wstring& author) = 0;
    virtual std::wstring GetAutor() = 0;
    virtual void SetCompany(const std::wstring& company) = 0;
    virtual std::wstring GetCompany() = 0;
    // The position in the project manager's list; the count when the project is not listed.
    virtual int GetIndex() = 0;
};

struct CKTProjectProp : CSUPropT<CKTProjectProp> {
    // A copy of the name written by the name setter; reading the name asks the summary task.
    std::wstring name;
    std::wstring author;
    std::wstring company;
    double startDate = 0.0;
    double finishDate = 0.0;

    bool operator==(const CKTProjectProp& other) const {
        return name == other.name && author == other.author && company == other.company &&
               startDate == other.startDate && finishDate == other.finishDate;
    }
};

class CKTProject : public IKTProject, public CKTTreeItemObject {
public:
    explicit CKTProject(CKTKernel** kernelCell);

    kt_classid GetClassId() const override { return kt_cid_project; }
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Takes up the outline the record named; a project read from a file needs one.
    bool EndRead(const IKTKernelStreamBase& stream) override;
    // Joins the project manager's list; start and finish take the default start date.
    void InitNew() override;
    // Deletes the summary task (with the whole outline), then the outline manager.
    void OnDelete() override;

    IKTTreeItemManager* GetTreeItemManager() override;
    void SetStartDate(double date) override;
    double GetStartDate() override;
    void SetFinishDate(double date) override;
    double GetFinishDate() override;
    void SetName(const std::wstring& name) override;
    std::wstring GetName() override;
    void SetAutor(const std::wstring& author) override;
    std::wstring GetAutor() override;
    void SetCompany(const std::wstring& company) override;
    std::wstring GetCompany() override;
    int GetIndex() override;

    bool IsProjectItem() override { return true; }
    // The summary task.
    IKTTask* GetObject() override;
    IKTProject* GetProject() override { return this; }
    // The root item of the outline.
    CKTTreeItem* GetTreeItem() override;

    CKTTreeItemManager* GetOutline() const { return m_outline; }
    void SetOutline(CKTTreeItemManager* outline) { m_outline = outline; }
    CKTTreeItem* GetRootItem() { return GetTreeItem(); }
    CKTTask* GetRootTask();

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    friend class CKTProjectManager;

    const CKTProjectProp* Prop();
    CKTProjectProp* EditProp();
    CKTProjectManager* GetProjectManager();

    // Not part of the record: the outline belongs to the project for its whole life.
    CKTTreeItemManager* m_outline = nullptr;
    // The outline named by the record read last.
    CKTObjectPtrT<CKTTreeItemManager> m_readOutline;
};
