#pragma once
// A text of the dialogs' string table; empty when the table has no such id.

#include <string>

std::wstring LoadDialogText(unsigned id);
