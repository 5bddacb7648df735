#pragma once
// The resource sheet: the workspace's resources one a row, added, edited and deleted through
// the resource dialog and the delete command.

#include "app/IKTResourceView.h"
#include "grid/KTBaseView.h"
#include "grid/KTResourceDlgData.h"

#include <vector>

class CKTResourceViewController;
class IKTResource;

class CKTResourceView : public CKTBaseView, public IKTResourceView {
    DECLARE_DYNCREATE(CKTResourceView)

public:
    static constexpr UINT kAddResource = 32830;
    static constexpr UINT kDeleteResource = 32831;
    static constexpr UINT kEditResource = 32834;
    static constexpr int kRowMenu = 193;

    CKTDskStore_GridViewBase* GetLayoutStoreItem() override;
    CKTBaseViewGridController* CreateController() override;
    std::wstring GetTitle() const override;
    void ShowContextMenu(int menuId, int x, int y) override;
    void SetupDefaultColumns() override;
    void InsertItem() override { OnAddResource(); }
    void DeleteItem() override { OnDeleteResource(); }
    void OnUpdateDeleteItem(CCmdUI* ui) override { OnUpdateDeleteResource(ui); }
    void OnLButtonDblClk(const POINT& point) override;
    // The menu a right click at the client point opens.
    int MenuAt(int x, int y) { return ContextMenuAt(x, y, kRowMenu); }
    void DeleteSelection() override { OnDeleteResource(); }

    bool GetSelectedResources(std::vector<IKTResource*>& resources);
    std::vector<IKTResource*> GetSelectedResources() const override;
    CKTResourceViewController* GetResourceController();

    // Shows the resource dialog on the record; true on OK. Nothing is confirmed while the
    // program has no dialogs.
    virtual bool RunResourceDialog(CKTResourceDlgData& record);

    afx_msg void OnAddResource();
    afx_msg void OnEditResource();
    afx_msg void OnDeleteResource();
    afx_msg void OnUpdateEditResource(CCmdUI* ui);
    afx_msg void OnUpdateDeleteResource(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()
};
