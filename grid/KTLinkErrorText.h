#pragma once
// The text of a link the kernel refused, as the task grid and the task sheet both show it: the
// operation, both tasks' names, the link type and the reason, from the string table.

#include "kernel/KTLink.h"

#include <cstddef>
#include <string>

std::wstring BuildLinkErrorText(bool create, const std::wstring& fromName,
                                const std::wstring& toName, const std::wstring& typeText,
                                EKTLinkError error);

// The first refusal of one command, followed, when there were more, by how many: a command over
// a large selection can be refused thousands of times, and a box for each one would hold the
// user for as many clicks.
std::wstring BuildLinkErrorsText(const std::wstring& first, std::size_t more);
