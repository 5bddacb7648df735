#pragma once
// An OLE object embedded in a workspace. Objects come from other programs, which cannot embed
// anything here, so an item never has an object in practice; these are the container rules
// the workspace keeps for the items it holds: views follow a change, a fixed place without an
// extent, one in-place item per view, and when an item could be activated at all. Moving an
// item and leaving its user interface are the library's: an inside-out object would be hidden
// then, but there is never an object whose status could say so.

#include "platform/afx/OleClientItem.h"

class CKTCntrItem : public COleClientItem {
    DECLARE_SERIAL(CKTCntrItem)

public:
    explicit CKTCntrItem(COleDocument* document = nullptr);

    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    void OnGetItemPosition(CRect& rPosition) override;
    void OnActivate() override;
    BOOL CanActivate() override;
};
