#pragma once
// The task's note in a multi-line edit. Tabbing into it leaves a caret, not a selection, so a
// key pressed next does not replace the note.

#include "dialogs/KTTaskInfoDlgPage.h"

#include "framework/EditControl.h"

class CKTTaskNotePage : public CKTTaskInfoDlgPage {
    DECLARE_DYNAMIC(CKTTaskNotePage)

public:
    CKTTaskNotePage();

    BOOL OnInitDialog() override;
    void DataToControls() override;
    void ControlsToData() override;
    void DetachControls() override { m_note.Detach(); }

protected:
    afx_msg void OnNoteFocus();
    DECLARE_MESSAGE_MAP()

private:
    CVNEditControl m_note;
};
