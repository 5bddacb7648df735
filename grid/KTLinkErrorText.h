#pragma once
// The text of a link the kernel refused, as the task grid and the task sheet both show it: the
// operation, both tasks' names, the link type and the reason, from the string table.

#include "kernel/KTLink.h"

#include <string>

std::wstring BuildLinkErrorText(bool create, const std::wstring& fromName,
                                const std::wstring& toName, const std::wstring& typeText,
                                EKTLinkError error);
