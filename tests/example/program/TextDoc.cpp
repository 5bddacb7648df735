/*
 * Holds the lines of a text, stores them as a count followed by the strings, and appends numbered
 * lines on command.
 */
#include "tests/example/program/TextDoc.h"

#include "tests/example/program/resources/resource.h"

#include "platform/base/Archive.h"

IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
ON_COMMAND(ID_EDIT_APPEND, &CTextDoc::OnEditAppend)
END_MESSAGE_MAP()

void CTextDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_lines.size());
        for (const CString& line : m_lines)
            ar << line;
        return;
    }
    // The stored count sizes the vector first; the loop then reads exactly that many strings.
    m_lines.resize(ar.ReadCount());
    for (CString& line : m_lines)
        ar >> line;
}

void CTextDoc::OnEditAppend() {
    CString line;
    line.Format(L"Line %d", static_cast<int>(m_lines.size()) + 1);
    m_lines.push_back(line);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}
