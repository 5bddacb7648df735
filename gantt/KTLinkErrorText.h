#pragma once
// The text of a link the kernel refused, worded as the task sheet words its own (string 173):
// the operation, both tasks' names, the link type and the reason.

#include "kernel/KTLink.h"

#include <string>

namespace ktstr {
inline constexpr wchar_t kLinkErrorFormat[] =
    L"Error link %ls operation.\nInfo:\n\tTask From: %ls\n\tTask To: %ls\n\tLink Type: "
    L"%ls\nError: %ls";                                                // 173
inline constexpr wchar_t kLinkOperationCreate[] = L"Create";           // 174
inline constexpr wchar_t kLinkOperationUpdate[] = L"Update";           // 175
inline constexpr wchar_t kLinkErrorCycle[] = L"Cycle link";            // 176
inline constexpr wchar_t kLinkErrorInvalidParam[] = L"Invalid Param";  // 177
inline constexpr wchar_t kLinkErrorExists[] = L"Link already exists";  // 178
inline constexpr wchar_t kLinkErrorInternal[] = L"Internal error";     // 179
inline constexpr wchar_t kLinkErrorProjects[] = L"Different projects"; // 205
} // namespace ktstr

// The reason's text; empty for a code without one.
std::wstring LinkErrorReason(EKTLinkError error);
std::wstring BuildLinkErrorText(const std::wstring& operation, const std::wstring& fromName,
                                const std::wstring& toName, const std::wstring& typeText,
                                EKTLinkError error);
