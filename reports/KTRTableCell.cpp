/*
 * Writes a cell before its children and sends its text calls to one text node made on demand.
 */
#include "reports/KTRTableCell.h"

#include "reports/KTROutput.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"


void CKTRTableCell::Accept(IKTROutput* output) {
    output->WriteCell(this);
    AcceptChildren(output);
}

void CKTRTableCell::SetText(std::wstring_view text) {
    TextNode()->SetText(text);
}

std::wstring_view CKTRTableCell::GetText() {
    return TextNode()->GetText();
}

IKTRText* CKTRTableCell::GetTextObject() {
    return TextNode();
}

// Forgetting the node when it leaves keeps m_textNode from dangling; the next text call then makes
// a new one.
void CKTRTableCell::ChildLeft(CKTRObject* child) {
    if (child == m_textNode) {
        m_textNode = nullptr;
    }
}

// GetText comes through here too, so even reading an untouched cell adds a child at index 0 and
// moves the others up by one.
CKTRText* CKTRTableCell::TextNode() {
    if (m_textNode == nullptr) {
        CKTRText* text = GetStoreManager()->CreateText();
        Attach(text, 0);
        m_textNode = text;
    }
    return m_textNode;
}
