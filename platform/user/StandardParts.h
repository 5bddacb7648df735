#pragma once
// What every desktop has beyond the window core: the window classes of dialogs, popup menus
// and the MDI client, and menus that follow the windows holding them.

namespace platform::user {

class ClassTable;
class Desktop;

// Called once by each new desktop, before any window exists.
void AddStandardParts(Desktop& desktop, ClassTable& classes);

} // namespace platform::user
