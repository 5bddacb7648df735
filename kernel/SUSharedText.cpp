/*
 * Wraps non-empty text in shared storage and leaves empty text null, without an allocation.
 */
#include "kernel/SUSharedText.h"

#include <utility>

CSUSharedText::CSUSharedText(std::wstring text) {
    if (!text.empty()) {
        m_text = std::make_shared<const std::wstring>(std::move(text));
    }
}

const std::wstring& CSUSharedText::Empty() {
    static const std::wstring empty;
    return empty;
}
