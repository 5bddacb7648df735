/*
 * Keeps the characters of a report text in pool memory that it reuses while new text fits, and
 * hands itself to the output when visited.
 */
#include "reports/KTRText.h"

#include "reports/KTRNodePool.h"
#include "reports/KTROutput.h"
#include "reports/KTReportStoreManager.h"

#include <string>

void CKTRText::Accept(IKTROutput* output) {
    output->WriteText(this);
}

CKTRText::~CKTRText() {
    CKTRNodePool::Release(m_chars);
}

void CKTRText::SetText(std::wstring_view text) {
    // The capacity stays when a shorter text is set: after 10 characters, texts of 4 and then 8
    // reuse the same block.
    if (text.size() <= m_capacity) {
        // The text may be a part of this one.
        std::char_traits<wchar_t>::move(m_chars, text.data(), text.size());
        m_length = text.size();
        return;
    }
    auto* chars = static_cast<wchar_t*>(
        CKTRNodePool::Allocate(&GetStoreManager()->GetNodePool(), text.size() * sizeof(wchar_t)));
    std::char_traits<wchar_t>::copy(chars, text.data(), text.size());
    CKTRNodePool::Release(m_chars);
    m_chars = chars;
    m_length = text.size();
    m_capacity = text.size();
}
