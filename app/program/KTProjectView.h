#pragma once
// The projects view's stand-in: its title; no rows, so no project is selected or current.

#include "app/IKTProjectView.h"
#include "app/program/KTPlaceholderView.h"

class CKTProjectView : public CKTPlaceholderView, public IKTProjectView {
    DECLARE_DYNCREATE(CKTProjectView)

public:
    CKTProjectView();

    std::wstring GetViewTitle() const override { return PlaceholderTitle(); }
    bool IsEditing() const override { return false; }
    void SelectAll() override {}
    void DeleteSelection() override {}
    bool CanCustomizeColumns() const override { return false; }
    void CustomizeColumns() override {}
    std::vector<IKTProject*> GetSelectedProjects() const override { return {}; }
    IKTProject* GetCurrentProject() const override { return nullptr; }
};
