#pragma once
// The resource sheet's stand-in: its title; no rows, so no resource is selected.

#include "app/IKTResourceView.h"
#include "app/program/KTPlaceholderView.h"

class CKTResourceView : public CKTPlaceholderView, public IKTResourceView {
    DECLARE_DYNCREATE(CKTResourceView)

public:
    CKTResourceView();

    std::wstring GetViewTitle() const override { return PlaceholderTitle(); }
    bool IsEditing() const override { return false; }
    void SelectAll() override {}
    void DeleteSelection() override {}
    bool CanCustomizeColumns() const override { return false; }
    void CustomizeColumns() override {}
    std::vector<IKTResource*> GetSelectedResources() const override { return {}; }
};
