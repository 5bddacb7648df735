#pragma once
// A small modeless window with one line of text over a progress bar, shown while large files
// load, save or import; callers report through the progress interface.

#include "framework/Control.h"
#include "framework/FrameworkMessageBox.h"
#include "framework/ProgressControl.h"
#include "framework/ProgressInterface.h"
#include "framework/VNDialog.h"

class CVNProgressWnd : public CVNDialog, public CVNProgressInterface {
public:
    static constexpr UINT kTemplateId = 901;
    static constexpr int kTextId = 9002;
    static constexpr int kProgressId = 9003;
    static constexpr int kRangeMax = 1000;

    // Created at once; a null parent means the main window.
    explicit CVNProgressWnd(CWnd* parent);
    ~CVNProgressWnd() override;

    BOOL OnInitDialog() override;
    void SetMessageText(const CString& text);
    void SetRange(int minimum, int maximum) { m_progress.SetRange(minimum, maximum); }
    void SetStep(int step) { m_progress.SetStep(step); }
    void ShowAndUpdate();

    int StepIt() override { return m_progress.StepIt(); }
    int GetPos() override { return m_progress.GetPos(); }
    int SetPos(int position) override { return m_progress.SetPos(position); }
    int GetRangeMax() override { return m_progress.GetRangeMax(); }

private:
    CVNControl m_text;
    CVNProgressControl m_progress;
};
