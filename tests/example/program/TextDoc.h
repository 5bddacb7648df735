#pragma once
// A text of the example program: lines, appended by a command and kept in a file.

#include "platform/afx/Document.h"

#include <vector>

class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)

public:
    std::vector<CString> m_lines;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_lines.clear(); }

protected:
    afx_msg void OnEditAppend();

    DECLARE_MESSAGE_MAP()
};
