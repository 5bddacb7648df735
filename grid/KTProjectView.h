#pragma once
// The projects view: the workspace's projects one a row, inserted and edited through the
// project dialog and deleted with their Gantt views.

#include "app/IKTProjectView.h"
#include "grid/KTBaseView.h"

#include <vector>

class CKTProjectViewController;
class IKTProject;

class CKTProjectView : public CKTBaseView, public IKTProjectView {
    DECLARE_DYNCREATE(CKTProjectView)

public:
    static constexpr UINT kInsertProject = 32812;
    static constexpr UINT kProjectProperties = 32813;
    static constexpr UINT kDeleteProject = 32814;
    static constexpr int kRowMenu = 192;

    CKTDskStore_GridViewBase* GetLayoutStoreItem() override;
    CKTBaseViewGridController* CreateController() override;
    std::wstring GetTitle() const override;
    void ShowContextMenu(int menuId, int x, int y) override;
    void SetupDefaultColumns() override;
    void InsertItem() override { OnInsertProject(); }
    void DeleteItem() override { OnDeleteProject(); }
    void OnUpdateDeleteItem(CCmdUI* ui) override { OnUpdateCurrentProject(ui); }
    void OnLButtonDblClk(const POINT& point) override;
    // The menu a right click at the client point opens.
    int MenuAt(int x, int y) { return ContextMenuAt(x, y, kRowMenu); }
    void DeleteSelection() override { OnDeleteProject(); }

    CKTProjectViewController* GetProjectController();
    bool GetSelectedProjects(std::vector<IKTProject*>& projects);
    std::vector<IKTProject*> GetSelectedProjects() const override;
    IKTProject* GetCurrentProject() const override;

    // The project dialog for a new project, or for `project`; it changes the kernel itself.
    // Nothing while the program has no dialogs.
    virtual void ShowProjectDialogForNew();
    virtual void ShowProjectDialogForEdit(IKTProject* project);
    // The document's Gantt views to close around a deletion: those its project's removal
    // marks close together once the deletion ends.
    virtual void ClearViewsForClosing();
    virtual void CloseMarkedViews();

    afx_msg void OnInsertProject();
    afx_msg void OnProjectProperties();
    afx_msg void OnDeleteProject();
    afx_msg void OnUpdateCurrentProject(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()
};
