#pragma once
// The projects view's stand-in: its title; no rows, so no project is selected or current.

#include "app/IKTProjectView.h"
#include "app/program/KTPlaceholderView.h"

class CKTProjectView : public CKTPlaceholderFor<IKTProjectView> {
    DECLARE_DYNCREATE(CKTProjectView)

public:
    CKTProjectView();

    std::vector<IKTProject*> GetSelectedProjects() const override { return {}; }
    IKTProject* GetCurrentProject() const override { return nullptr; }
};
