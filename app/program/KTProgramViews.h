#pragma once
// The view classes of the program's three templates, handed to the shell, which reaches them
// only through its view interfaces.

void RegisterProgramViews();
