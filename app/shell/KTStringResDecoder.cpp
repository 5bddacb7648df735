/*
 * Answers a resource string as a std::wstring, empty when the id is negative or cannot be loaded.
 */
#include "app/shell/KTStringResDecoder.h"

#include "platform/base/String.h"

std::wstring CKTStringResDecoder::GetString(int id) {
    CString text;
    if (id < 0 || !text.LoadString(static_cast<UINT>(id))) {
        return std::wstring();
    }
    return text.GetString();
}
