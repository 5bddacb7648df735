#pragma once
// The example program's options: the author's name, lines per page (10 to 200) and the
// print size.

#include "platform/afx/Dialog.h"

class COptionsDialog : public CDialog {
public:
    COptionsDialog();

    CString m_author;
    int m_lines = 50;
    int m_size = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
