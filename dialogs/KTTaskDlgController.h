#pragma once
// Reads one task, with its assignments, predecessor links and candidate predecessors, into
// the task sheet's data object and writes it back in one update. Nothing reloads it while the
// sheet is open.

#include "dialogs/KTBaseDlgController_KU.h"
#include "dialogs/KTTaskDlgDataObject.h"

#include <string>
#include <vector>

class IKTFormatManager;
class IKTTask;
class IKTLink;

class CKTTaskDlgController : public CKTBaseDlgController_KU {
public:
    CKTTaskDlgController(CKTKernel* kernel, CSUUndoManager* undoManager,
                         IKTFormatManager* formatManager);

    // Remembers the task's parent and place, so a task that vanished before OK is made again
    // there.
    void SetTargetTask(IKTTask* task);
    IKTTask* GetTargetTask() const { return m_target; }
    void SetStartPage(TaskInfoPage page) { m_startPage = page; }

    CKTBaseDlgDataObject* CreateDataObject() override;
    void ApplyToKernel() override;
    void LoadFromKernel() override;
    void ResetTarget() override { SetTarget(nullptr); }
    bool IsTargetInvalid() override;
    void OnObjectChanged(ISUUndoObject*) override {}
    void OnObjectVanished(ISUUndoObject*) override {}
    void OnObjectReappeared(ISUUndoObject*) override {}

    // The refusals of the last apply, as shown.
    const std::vector<std::wstring>& GetErrorTexts() const { return m_errors; }
    std::wstring BuildLinkErrorText(bool create, IKTTask* from, IKTTask* to, EKTLinkType type,
                                    EKTLinkError error) const;

private:
    CKTTaskDlgDataObject* Data();
    void LoadCandidates(CKTTaskDlgDataObject& data);
    void ApplyFields(CKTTaskDlgDataObject& data);
    void ApplyAssignments(CKTTaskDlgDataObject& data);
    void ApplyLinks(CKTTaskDlgDataObject& data);
    // The link moved to the item's predecessor, type and lag; a refusal puts it back.
    EKTLinkError UpdateLink(IKTLink& link, IKTTask* from, const CKTDataObjectItem_L& item);

    void SetTarget(IKTTask* task);

    IKTTask* m_target = nullptr;
    LONG m_targetId = -1;
    // The target's parent (by id) and place, for a target that vanishes before OK.
    LONG m_parentId = -1;
    int m_index = 0;
    IKTFormatManager* m_formatManager;
    std::vector<std::wstring> m_errors;
    TaskInfoPage m_startPage = tipGeneral;
};
