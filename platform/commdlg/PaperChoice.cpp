/*
 * Fills a combo box with paper names and keeps each paper's code as item data, so a selection
 * reads back as a code whatever its place in the list.
 */
#include "platform/commdlg/PaperChoice.h"

#include "platform/controls/ControlTypes.h"
#include "platform/shell/Printers.h"
#include "platform/user/User.h"

namespace platform::commdlg {

namespace {

struct Paper {
    short code;
    const wchar_t* name;
};
constexpr Paper kPapers[] = {{DMPAPER_LETTER, L"Letter"}, {DMPAPER_A4, L"A4"}};

void AddPaper(HWND combo, short code, const wchar_t* name, short current) {
    // The index returned for the new item is what ties the code to it.
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), code);
    if (code == current)
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

} // namespace

void FillPaperList(HWND combo, short current) {
    bool known = false;
    for (const Paper& paper : kPapers) {
        AddPaper(combo, paper.code, paper.name, current);
        known = known || paper.code == current;
    }
    // A size outside the table gets its own item, so that it survives OK unchanged.
    if (!known)
        AddPaper(combo, current, L"Custom", current);
}

short SelectedPaper(HWND combo) {
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // With nothing selected the index is negative, and Letter is the answer.
    if (index < 0)
        return DMPAPER_LETTER;
    return static_cast<short>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

} // namespace platform::commdlg
