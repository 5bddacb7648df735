/*
 * Builds the message for refused links by loading string-table texts and filling their "%s" places
 * from left to right.
 */
#include "grid/KTLinkErrorText.h"

#include "grid/GridRes.h"

#include "platform/base/String.h"

#include <vector>

namespace {

// Id 0 and a failed load both give an empty text, so callers need no check of their own.
std::wstring LoadGridText(unsigned id) {
    CString text;
    if (id == 0 || !text.LoadString(id))
        return {};
    return std::wstring(static_cast<const wchar_t*>(text));
}

unsigned ReasonTextId(EKTLinkError error) {
    switch (error) {
    case CycleLink:
        return IDS_CYCLE_LINK;
    case DifferentProjects:
        return IDS_DIFFERENT_PROJECTS;
    case LinkExists:
        return IDS_LINK_EXISTS;
    case InvalidParam:
        return IDS_INVALID_PARAM;
    case InternalError:
        return IDS_INTERNAL_ERROR;
    default:
        return 0;
    }
}

// The format's "%s" filled in order; a value is never read as a format itself.
std::wstring Fill(std::wstring format, const std::vector<std::wstring>& values) {
    std::size_t at = 0;
    for (const std::wstring& value : values) {
        at = format.find(L"%s", at);
        // Surplus values are dropped once no "%s" is left; with too few values, the remaining "%s"
        // stay in the text.
        if (at == std::wstring::npos)
            break;
        format.replace(at, 2, value);
        // Steps past the inserted value: "%s > %s" with "a%s" and "b" gives "a%s > b".
        at += value.size();
    }
    return format;
}

} // namespace

std::wstring BuildLinkErrorText(bool create, const std::wstring& fromName,
                                const std::wstring& toName, const std::wstring& typeText,
                                EKTLinkError error) {
    // The order is fixed by position, so the table's format must take operation, from, to, type
    // and reason in that order. An error without a text leaves the reason blank.
    return Fill(LoadGridText(IDS_LINK_ERROR),
                {LoadGridText(create ? IDS_LINK_CREATE : IDS_LINK_UPDATE), fromName, toName,
                 typeText, LoadGridText(ReasonTextId(error))});
}

std::wstring BuildLinkErrorsText(const std::wstring& first, std::size_t more) {
    if (more == 0)
        return first;
    return first + L"\n\n" + Fill(LoadGridText(IDS_MORE_LINKS_REFUSED), {std::to_wstring(more)});
}
