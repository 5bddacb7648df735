#pragma once
// The resource sheet's stand-in: its title; no rows, so no resource is selected.

#include "app/IKTResourceView.h"
#include "app/program/KTPlaceholderView.h"

class CKTResourceView : public CKTPlaceholderFor<IKTResourceView> {
    DECLARE_DYNCREATE(CKTResourceView)

public:
    CKTResourceView();

    std::vector<IKTResource*> GetSelectedResources() const override { return {}; }
};
