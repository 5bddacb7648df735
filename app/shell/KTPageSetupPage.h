#pragma once
// The base of the page setup sheet's pages: each page edits part of the workspace's print
// settings. It loads its controls when its dialog is made, saves them when the user leaves it
// for another page and when the sheet closes with OK (only once it was made), and enables its
// controls anew after every click on one of its buttons.

#include "framework/VNPropertyPage.h"

class CKTPrintSettings;

class CKTPageSetupPage : public CVNPropertyPage {
    DECLARE_DYNAMIC(CKTPageSetupPage)

public:
    CKTPageSetupPage(UINT templateId, CKTPrintSettings* settings);

    bool IsInitialised() const { return m_initialised; }
    // The controls into the settings, when the page was made.
    void SaveIfInitialised();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

protected:
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void UpdateEnabling() = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The first of `ids` that is checked, as its index; the last when none is.
    int CheckedIndex(std::initializer_list<int> ids) const;
    void CheckIndex(std::initializer_list<int> ids, int index);
    void EnableItem(int id, bool enabled);

    CKTPrintSettings* m_settings;

private:
    bool m_initialised = false;
};
