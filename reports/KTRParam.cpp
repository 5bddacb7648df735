/*
 * Turns string-table numbers into a parameter's words through the decoder it was given, and joins
 * lists of names for the parameters that show several.
 */
#include "reports/KTRParam.h"

#include "reports/KTStringResDecoder.h"

std::wstring CKTRParam::GetName() const {
    return Text(GetNameId());
}

std::wstring CKTRParam::Text(int id) const {
    return m_decoder != nullptr ? m_decoder->GetString(id) : std::wstring();
}

std::wstring CKTRParam::JoinNames(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += L"; ";
        }
        text += names[i];
    }
    return text;
}
