/*
 * Words a refused link by turning the error code into a reason, then filling one format with it,
 * the operation, both task names and the link type.
 */
#include "gantt/KTLinkErrorText.h"

#include <cwchar>
#include <vector>

std::wstring LinkErrorReason(EKTLinkError error) {
    switch (error) {
    case CycleLink:
        return ktstr::kLinkErrorCycle;
    case DifferentProjects:
        return ktstr::kLinkErrorProjects;
    case LinkExists:
        return ktstr::kLinkErrorExists;
    case InvalidParam:
        return ktstr::kLinkErrorInvalidParam;
    case InternalError:
        return ktstr::kLinkErrorInternal;
    default:
        // With no reason the built message still comes out, ending after "Error: ".
        return {};
    }
}

std::wstring BuildLinkErrorText(const std::wstring& operation, const std::wstring& fromName,
                                const std::wstring& toName, const std::wstring& typeText,
                                EKTLinkError error) {
    const std::wstring reason = LinkErrorReason(error);
    // Names may be long: the buffer is sized from the parts, never cut.
    std::vector<wchar_t> text(sizeof(ktstr::kLinkErrorFormat) / sizeof(wchar_t) + operation.size() +
                              fromName.size() + toName.size() + typeText.size() + reason.size() +
                              1);
    // The five %ls marks count towards the size but not the output, so at least 16 characters stay
    // spare.
    const int written =
        std::swprintf(text.data(), text.size(), ktstr::kLinkErrorFormat, operation.c_str(),
                      fromName.c_str(), toName.c_str(), typeText.c_str(), reason.c_str());
    // A negative count means formatting failed; cast to size_t it would become a huge length, so
    // the caller gets an empty string.
    return written < 0 ? std::wstring{} : std::wstring(text.data(), static_cast<size_t>(written));
}
