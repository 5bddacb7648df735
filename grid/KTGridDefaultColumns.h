#pragma once
// The columns a grid host starts with until its owner sets its own: five of width 80
// captioned "Column 1" to "Column 5", the first fixed, rows resizable, no highlighting.

class CKTGridCross;

void SetupDefaultGridColumns(CKTGridCross& grid);
