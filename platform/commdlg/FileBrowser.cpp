/*
 * Runs the modal Open and Save As dialogs and writes the choice into an OPENFILENAMEW. Run checks
 * the structure, picks a child template and starts the dialog with a FileBrowser on its own stack;
 * DialogProc finds that object again through DWLP_USER and hands messages to OnMessage. Navigate
 * and Refill keep m_folder, m_entries and the list in step, so a row number serves as an index
 * into m_entries. OnOk sends the typed names to ChooseOne or ChooseSeveral, which end in Accept
 * once every check passes. Accept fills the buffers, then lets the hook refuse through Notify
 * before the dialog closes.
 */
#include "platform/commdlg/FileBrowser.h"

#include "platform/base/Paths.h"
#include "platform/base/Resources.h"
#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/user/DialogApi.h"
#include "platform/user/OwnerPlacement.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace platform::commdlg {

namespace {

constexpr LPCWSTR kTemplateName = L"PELLMARK_FILEDIALOG";
// Where a subclassed control keeps the procedure it had.
constexpr LPCWSTR kPreviousProc = L"PellmarkFileDialogKeys";

// A child dialog for a hook without a template of its own: no controls, no size.
#pragma pack(push, 2)
struct EmptyChildTemplate {
    // The three words after the header stay zero: no menu, the default dialog class and an empty
    // title. The packing keeps them directly behind the header, where the template format expects
    // them.
    DLGTEMPLATE header;
    WORD menu;
    WORD windowClass;
    WORD title;
};
#pragma pack(pop)

const EmptyChildTemplate kEmptyChild{
    {WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_3DLOOK, 0, 0, 0, 0, 0, 0}, 0, 0, 0};

// Uses the overload that reports through an error code, so a path that cannot be examined throws
// nothing. IsFolder and Exists then both answer false for it.
std::filesystem::file_status StatusOf(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::status(NativePath(path), error);
}

bool IsFolder(const std::wstring& path) {
    return std::filesystem::is_directory(StatusOf(path));
}

bool Exists(const std::wstring& path) {
    return std::filesystem::exists(StatusOf(path));
}

// Compares letter by letter in lower case, so "readme" sorts before "Source". Names that differ
// only in case count as equal, neither being less than the other.
bool LessByName(const std::wstring& a, const std::wstring& b) {
    const auto lower = [](wchar_t c) { return std::towlower(c); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](wchar_t x, wchar_t y) { return lower(x) < lower(y); });
}

// Rounds up to whole kilobytes: 1 byte and 1024 bytes both give "1 KB", 1025 bytes give "2 KB",
// and only an empty file gives "0 KB".
std::wstring SizeText(std::uintmax_t bytes) {
    return std::to_wstring((bytes + 1023) / 1024) + L" KB";
}

std::wstring WindowText(HWND hwnd) {
    // The extra character makes room for the terminator; the resize to the copied length then
    // drops it again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Copies a text for a CDM_GET* request: at most `capacity` characters with the terminator;
// answers the size the whole text needs.
LRESULT CopyOut(const std::wstring& text, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (out && capacity > 0) {
        // With a capacity of 4, "abcdef" is copied as "abc" plus the terminator and the answer is
        // 7. A null buffer or a capacity of 0 copies nothing but still gets the size.
        const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
        std::copy_n(text.begin(), count, out);
        out[count] = 0;
    }
    return static_cast<LRESULT>(text.size() + 1);
}

CRect ChildRect(HWND parent, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Two points are mapped because a RECT is two corners; this turns screen coordinates into the
    // parent's client coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return CRect(rect);
}

void AddColumn(HWND list, int index, LPCWSTR text, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<LPWSTR>(text);
    column.cx = width;
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
}

} // namespace

BOOL FileBrowser::Run(OPENFILENAMEW& ofn, Kind kind) {
    FileBrowser browser(ofn, kind);
    // Checked before other fields are used, since a different size means a different layout of the
    // structure.
    if (ofn.lStructSize != sizeof(OPENFILENAMEW)) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!ofn.lpstrFile || ofn.nMaxFile == 0) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // A template of the caller's own wins over the empty one. The span only refers to the resource
    // or to kEmptyChild and owns neither. With neither flag set it stays empty and OnInit creates
    // no child.
    if (ofn.Flags & OFN_ENABLETEMPLATE) {
        HRSRC resource = FindResourceW(ofn.hInstance, ofn.lpTemplateName, RT_DIALOG);
        if (!resource) {
            SetCommonDialogError(CDERR_FINDRESFAILURE);
            return FALSE;
        }
        browser.m_childTemplate = std::span<const std::uint8_t>(
            static_cast<const std::uint8_t*>(LockResource(LoadResource(ofn.hInstance, resource))),
            SizeofResource(ofn.hInstance, resource));
    } else if (ofn.Flags & OFN_ENABLEHOOK) {
        browser.m_childTemplate = std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(&kEmptyChild), sizeof(kEmptyChild));
    }
    // The dialog's own controls are the common controls.
    InitCommonControls();
    // DialogBoxParamW returns only after the dialog has ended, so the address of the local browser
    // stays valid for as long as the procedures use it.
    const INT_PTR result =
        DialogBoxParamW(ProgramInstance(), kTemplateName, ofn.hwndOwner, &FileBrowser::DialogProc,
                        reinterpret_cast<LPARAM>(&browser));
    if (result == IDOK) {
        SetCommonDialogError(0);
        return TRUE;
    }
    // An error recorded by Fail comes first; otherwise -1 means the dialog could not be run, and
    // what remains is a cancel, reported as 0.
    SetCommonDialogError(browser.m_error ? browser.m_error
                                         : (result == -1 ? CDERR_DIALOGFAILURE : 0));
    return FALSE;
}

INT_PTR FileBrowser::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* browser = reinterpret_cast<FileBrowser*>(lParam);
        // Stored before OnInit runs, because OnInit creates the child, and ChildProc finds the
        // browser through this slot from its first message on.
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        browser->OnInit(hwnd);
        // FALSE tells the dialog manager to leave the focus alone; OnInit has already put it in
        // the name box.
        return FALSE;
    }
    // Some messages arrive before WM_INITDIALOG, while the slot is still null; they get the
    // default handling.
    auto* browser = reinterpret_cast<FileBrowser*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return browser ? browser->OnMessage(message, wParam, lParam) : FALSE;
}

// The child's procedure: the caller's hook, when there is one.
INT_PTR FileBrowser::ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The browser is looked up through the parent, so the child's own DWLP_USER stays free for the
    // hook.
    auto* browser = reinterpret_cast<FileBrowser*>(GetWindowLongPtrW(GetParent(hwnd), DWLP_USER));
    if (!browser || !(browser->m_ofn.Flags & OFN_ENABLEHOOK) || !browser->m_ofn.lpfnHook)
        return FALSE;
    return static_cast<INT_PTR>(browser->m_ofn.lpfnHook(hwnd, message, wParam, lParam));
}

// Keys of the name box and the list that go up a folder: Alt+Up in both, Backspace in the
// list (in the name box it deletes).
LRESULT FileBrowser::KeyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPreviousProc));
    const bool isList = GetDlgCtrlID(hwnd) == lst1;
    const bool up = (message == WM_SYSKEYDOWN && wParam == VK_UP) ||
                    (isList && message == WM_KEYDOWN && wParam == VK_BACK);
    if (up) {
        // Takes the same path as a click on the button and swallows the key, so the control does
        // not act on it as well.
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(psh1, BN_CLICKED), 0);
        return 0;
    }
    // The property is removed and the old procedure put back at the control's last message. The
    // pointer was read at the top, so this message can still be passed on below.
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, kPreviousProc);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

void FileBrowser::OnInit(HWND dialog) {
    m_dialog = dialog;
    m_list = GetDlgItem(dialog, lst1);
    SetWindowTextW(dialog, m_ofn.lpstrTitle ? m_ofn.lpstrTitle
                                            : (m_kind == Kind::kSave ? L"Save As" : L"Open"));
    SetDlgItemTextW(dialog, IDOK, m_kind == Kind::kSave ? L"&Save" : L"&Open");

    if (m_ofn.Flags & OFN_ALLOWMULTISELECT) {
        // List styles are changed before any row exists; several rows can be selected only once
        // LVS_SINGLESEL is gone.
        SetWindowLongW(m_list, GWL_STYLE,
                       static_cast<LONG>(GetWindowLongW(m_list, GWL_STYLE) & ~LVS_SINGLESEL));
    }
    const CRect listRect = ChildRect(dialog, m_list);
    // The widths add up to less than the list: 300 pixels give 180, 50 and 50, leaving 20 unused.
    AddColumn(m_list, 0, L"Name", listRect.Width() * 3 / 5);
    AddColumn(m_list, 1, L"Size", listRect.Width() / 6);
    AddColumn(m_list, 2, L"Type", listRect.Width() / 6);
    for (HWND control : {m_list, GetDlgItem(dialog, edt1)}) {
        // The old procedure must be stored before KeyProc is installed, since KeyProc reads it for
        // each message it receives.
        SetPropW(control, kPreviousProc,
                 reinterpret_cast<HANDLE>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyProc));
    }

    m_filters = ParseFilter(m_ofn.lpstrFilter);
    const HWND types = GetDlgItem(dialog, cmb1);
    for (const FileFilterEntry& filter : m_filters)
        SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.text.c_str()));
    // nFilterIndex counts from 1 while the combo box counts from 0. An index of 0 or past the end
    // becomes 1, or 0 when there are no filters. This has to be settled before StartIn, whose
    // Refill reads it through Patterns.
    if (m_ofn.nFilterIndex == 0 || m_ofn.nFilterIndex > m_filters.size())
        m_ofn.nFilterIndex = m_filters.empty() ? 0 : 1;
    if (m_ofn.nFilterIndex)
        SendMessageW(types, CB_SETCURSEL, m_ofn.nFilterIndex - 1, 0);
    EnableWindow(types, !m_filters.empty());

    // The folder is filled before the child exists, so a hook already finds it in place at its own
    // WM_INITDIALOG.
    StartIn();
    if (!m_childTemplate.empty() && !CreateChild()) {
        Fail(CDERR_DIALOGFAILURE);
        return;
    }
    FitChild();
    const HWND nameBox = GetDlgItem(dialog, edt1);
    SetFocus(nameBox);
    SendMessageW(nameBox, EM_SETSEL, 0, -1);
    // Until now Navigate has kept CDN_FOLDERCHANGE to itself. The hook therefore hears
    // CDN_INITDONE first and the starting folder right after it.
    m_ready = true;
    Notify(CDN_INITDONE);
    Notify(CDN_FOLDERCHANGE);
}

void FileBrowser::StartIn() {
    // The proposed name may carry a folder; else the initial folder; else the current one.
    std::error_code error;
    const std::wstring current = WidePath(std::filesystem::current_path(error).string());
    std::wstring folder;
    std::wstring name;
    // The length is bounded by nMaxFile, so a buffer without a terminator is not read past its
    // end.
    const std::wstring proposed(m_ofn.lpstrFile, wcsnlen(m_ofn.lpstrFile, m_ofn.nMaxFile));
    if (proposed.find(L'/') != std::wstring::npos) {
        const std::wstring path = ResolvePath(current, proposed);
        if (IsFolder(path)) {
            folder = path;
        } else {
            // "/home/a/b.txt" that is not a folder splits into the folder "/home/a" and the name
            // "b.txt". If that folder does not exist either, the name is kept and the checks below
            // choose another folder.
            folder = FolderOf(path);
            name = NameOf(path);
        }
    } else {
        name = proposed;
    }
    if (!IsFolder(folder) && m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        folder = ResolvePath(current, m_ofn.lpstrInitialDir);
    if (!IsFolder(folder))
        folder = current.empty() ? std::wstring(L"/") : current;
    Navigate(folder);
    SetNameBox(name);
}

bool FileBrowser::CreateChild() {
    // The hook gets the OPENFILENAMEW as the lParam of its WM_INITDIALOG. m_child is set only when
    // this call returns, so Notify sends nothing while the child is being created.
    m_child = CreateDialogIndirectParamW(
        m_ofn.hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(m_childTemplate.data()), m_dialog,
        &FileBrowser::ChildProc, reinterpret_cast<LPARAM>(&m_ofn));
    if (!m_child)
        return false;
    ShowWindow(m_child, SW_SHOWNA);
    return true;
}

// Makes the dialog large enough for the child: the child goes below the standard controls,
// or, when it has an stc32 control, the standard controls go where that control is and the
// child's controls right of or below it move out of their way.
void FileBrowser::FitChild() {
    RECT client{};
    GetClientRect(m_dialog, &client);
    const CSize standard(client.right, client.bottom);
    CSize total = standard;
    if (m_child) {
        RECT childClient{};
        GetClientRect(m_child, &childClient);
        CSize child(childClient.right, childClient.bottom);
        if (const HWND place = GetDlgItem(m_child, stc32)) {
            const CRect area = ChildRect(m_child, place);
            // How much the standard area outgrows stc32: 400 - 100 gives a dx of 300 and 300 - 50
            // a dy of 250. A placeholder that is large enough gives 0 and nothing moves.
            const int dx = std::max(0, standard.cx - area.Width());
            const int dy = std::max(0, standard.cy - area.Height());
            for (HWND control = GetWindow(m_child, GW_CHILD); control;
                 control = GetWindow(control, GW_HWNDNEXT)) {
                CRect rect = ChildRect(m_child, control);
                // In the example a control at x = 120 lies right of the edge at 110 and moves to
                // 420, while one at x = 50 keeps its x. The vertical shift is decided separately
                // in the same way.
                rect.OffsetRect(rect.left >= area.right ? dx : 0, rect.top >= area.bottom ? dy : 0);
                SetWindowPos(control, nullptr, rect.left, rect.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            ShowWindow(place, SW_HIDE);
            for (HWND control = GetWindow(m_dialog, GW_CHILD); control;
                 control = GetWindow(control, GW_HWNDNEXT)) {
                // The child is itself a child window of the dialog, and it has to stay at the
                // origin that the offsets are measured from.
                if (control == m_child)
                    continue;
                CRect rect = ChildRect(m_dialog, control);
                rect.OffsetRect(area.left, area.top);
                SetWindowPos(control, nullptr, rect.left, rect.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Large enough for both the shifted child controls and the moved standard ones:
            // max(200 + 300, 10 + 400) = 500 wide and max(100 + 250, 10 + 300) = 350 high.
            child = CSize(std::max(child.cx + dx, area.left + standard.cx),
                          std::max(child.cy + dy, area.top + standard.cy));
            total = child;
            // The child now covers the whole client area, so it goes to the bottom of the order;
            // otherwise it would lie over the standard controls.
            SetWindowPos(m_child, HWND_BOTTOM, 0, 0, child.cx, child.cy, SWP_NOACTIVATE);
        } else {
            total = CSize(std::max(standard.cx, child.cx), standard.cy + child.cy);
            SetWindowPos(m_child, nullptr, 0, standard.cy, total.cx, child.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The sizes so far are client sizes; the caption and borders are added here, before centring.
    RECT frame{0, 0, total.cx, total.cy};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(m_dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(m_dialog, GWL_EXSTYLE)));
    const CSize size(frame.right - frame.left, frame.bottom - frame.top);
    // Its size is known only now, with the caller's child dialog laid out.
    const CPoint position = platform::user::CentredOnOwner(m_ofn.hwndOwner, size);
    SetWindowPos(m_dialog, nullptr, position.x, position.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR FileBrowser::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != lst1)
            return FALSE;
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // Only a flip of the selected bit counts. A row that merely gains or loses the focus
            // also reports a state change, but the hook should not hear of a new selection then.
            if ((change->uChanged & LVIF_STATE) &&
                ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
                OnListChanged();
        } else if (header->code == NM_DBLCLK) {
            OnActivate(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
        }
        return FALSE;
    }
    case CDM_GETFILEPATH:
    case CDM_SETCONTROLTEXT:
    case CDM_HIDECONTROL:
        // A dialog procedure's return value only says whether the message was handled; the answer
        // itself travels through DWLP_MSGRESULT.
        SetWindowLongPtrW(m_dialog, DWLP_MSGRESULT, OnChildRequest(message, wParam, lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void FileBrowser::OnCommand(int id, int code) {
    switch (id) {
    case IDOK:
        OnOk();
        break;
    case IDCANCEL:
        EndDialog(m_dialog, IDCANCEL);
        break;
    case psh1:
        GoUp();
        break;
    case edt1:
        // Keeps the path for CDM_GETFILEPATH in step with the typing. With several names in the
        // box, the first one counts.
        if (code == EN_CHANGE && !m_filling) {
            const std::vector<std::wstring> names = SplitNames(NameBoxText());
            m_selected = names.empty() ? std::wstring() : PathOf(names.front());
        }
        break;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            const LRESULT index = SendDlgItemMessageW(m_dialog, cmb1, CB_GETCURSEL, 0, 0);
            if (index >= 0 && static_cast<std::size_t>(index) < m_filters.size() &&
                static_cast<DWORD>(index + 1) != m_ofn.nFilterIndex) {
                m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
                // Typed patterns take precedence in Patterns(), so without this the newly chosen
                // filter would have no effect on Refill.
                m_typedPatterns.clear();
                Refill();
                Notify(CDN_TYPECHANGE);
            }
        }
        break;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            const HWND folders = GetDlgItem(m_dialog, cmb2);
            const LRESULT index = SendMessageW(folders, CB_GETCURSEL, 0, 0);
            if (index >= 0) {
                // The items hold full paths, so the text is itself the destination. It is copied
                // out first because Navigate empties and rebuilds this combo box.
                std::wstring folder(
                    static_cast<std::size_t>(SendMessageW(folders, CB_GETLBTEXTLEN, index, 0)),
                    L'\0');
                SendMessageW(folders, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(folder.data()));
                if (folder != m_folder)
                    Navigate(folder);
            }
        }
        break;
    default:
        break;
    }
}

void FileBrowser::OnListChanged() {
    if (m_filling)
        return;
    const std::vector<int> selected = SelectedIndexes();
    // With nothing selected, the name box and m_selected keep what they had.
    if (selected.empty())
        return;
    std::vector<std::wstring> files;
    for (int index : selected) {
        if (!m_entries[static_cast<std::size_t>(index)].folder)
            files.push_back(m_entries[static_cast<std::size_t>(index)].name);
    }
    if (files.size() == 1) {
        SetNameBox(files.front());
    } else if (files.size() > 1) {
        std::wstring text;
        // Two files become "a.txt" "b.txt", each in quotes, and OnOk later hands this text to
        // SplitNames. Selected folders are left out of the box.
        for (const std::wstring& name : files)
            text += (text.empty() ? L"\"" : L" \"") + name + L'"';
        SetNameBox(text);
    }
    // Set after SetNameBox, since an edit of the name box writes m_selected too. The first
    // selected row counts here, even when it is a folder.
    m_selected = PathOf(m_entries[static_cast<std::size_t>(selected.front())].name);
    Notify(CDN_SELCHANGE);
}

void FileBrowser::OnActivate(int index) {
    // A double click beside the rows arrives with the index -1.
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.folder) {
        // PathOf builds a new string before Navigate clears m_entries; `entry` refers to nothing
        // after that call and must not be used again.
        Navigate(PathOf(entry.name));
        return;
    }
    // A file goes through the name box and OnOk, so a double click meets the same checks as a
    // typed name.
    SetNameBox(entry.name);
    OnOk();
}

void FileBrowser::OnOk() {
    // Enter on a folder in the list opens it, whatever the name box holds.
    const HWND focus = GetFocus();
    if (focus && (focus == m_list || IsChild(m_list, focus))) {
        const std::vector<int> selected = SelectedIndexes();
        if (selected.size() == 1 && m_entries[static_cast<std::size_t>(selected[0])].folder) {
            OnActivate(selected[0]);
            return;
        }
    }
    const std::vector<std::wstring> names = SplitNames(NameBoxText());
    // With an empty box, OK can still open a selected folder; otherwise the dialog simply stays
    // open.
    if (names.empty()) {
        const int index = SelectedIndex();
        if (index >= 0 && m_entries[static_cast<std::size_t>(index)].folder)
            OnActivate(index);
        return;
    }
    if (names.size() == 1) {
        ChooseOne(names.front());
        return;
    }
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
        Ask(NameBoxText() + L"\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
        return;
    }
    ChooseSeveral(names);
}

// Returns false whenever the dialog should stay open: after a move to another folder, a new
// pattern or a message. The order matters, as patterns and folders are dealt with before an
// extension is added.
bool FileBrowser::ChooseOne(const std::wstring& typed) {
    const std::wstring path = PathOf(typed);
    if (HasWildcards(typed)) {
        // A pattern lists what matches it, in its folder.
        const std::wstring folder = FolderOf(path);
        if (!IsFolder(folder)) {
            Ask(typed + L"\nThe folder does not exist.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (folder != m_folder)
            Navigate(folder);
        m_typedPatterns = {NameOf(path)};
        Refill();
        SetNameBox(NameOf(path));
        return false;
    }
    if (IsFolder(path)) {
        Navigate(path);
        SetNameBox({});
        return false;
    }
    // A name that exists as typed is opened as typed; otherwise it gets its extension.
    std::wstring chosen = path;
    if (!(m_kind == Kind::kOpen && Exists(path))) {
        const std::vector<std::wstring> none;
        // The root already ends in a slash, so it gets no second one: "/" and "a" give "/a". A
        // typed pattern is not passed on as a source for the extension; an empty list goes in its
        // place.
        chosen = FolderOf(path) + (FolderOf(path) == L"/" ? L"" : L"/") +
                 ApplyExtension(NameOf(path), m_typedPatterns.empty() ? Patterns() : none,
                                m_ofn.lpstrDefExt);
    }
    const std::wstring name = NameOf(chosen);
    if (name.empty()) {
        Ask(typed + L"\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
        return false;
    }
    // Opening needs an existing folder in any case, saving only when the caller's flags demand it.
    if (!IsFolder(FolderOf(chosen)) &&
        (m_kind == Kind::kOpen || (m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)))) {
        Ask(typed + L"\nThe folder does not exist.\nCheck the path and try again.",
            MB_OK | MB_ICONWARNING);
        return false;
    }
    if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(chosen)) {
        Ask(name + L"\nFile not found.\nCheck the file name and try again.",
            MB_OK | MB_ICONWARNING);
        return false;
    }
    // The name with its extension may belong to a folder even though the typed name did not, so
    // this is tested again.
    if (m_kind == Kind::kSave && IsFolder(chosen))
        return false;
    // The second button, No, is the default, so pressing Enter in the question does not replace
    // the file.
    if (m_kind == Kind::kSave && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(chosen) &&
        !Ask(name + L" already exists.\nDo you want to replace it?",
             MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2))
        return false;
    Accept({chosen});
    return true;
}

bool FileBrowser::ChooseSeveral(const std::vector<std::wstring>& typed) {
    std::vector<std::wstring> paths;
    for (const std::wstring& name : typed) {
        const std::wstring path = PathOf(name);
        // The result holds one folder followed by bare names, so each name must be a plain file
        // directly in m_folder. The names are checked before Accept writes anything.
        if (HasWildcards(name) || FolderOf(path) != m_folder || IsFolder(path)) {
            Ask(name + L"\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
            Ask(name + L"\nFile not found.\nCheck the file name and try again.",
                MB_OK | MB_ICONWARNING);
            return false;
        }
        paths.push_back(path);
    }
    Accept(paths);
    return true;
}

void FileBrowser::Accept(const std::vector<std::wstring>& paths) {
    // One path as it is; several as the folder, then each name, each ending in a null.
    std::wstring result;
    std::size_t nameAt = 0;
    if (paths.size() == 1) {
        result = paths.front();
        nameAt = result.rfind(L'/') + 1;
    } else {
        result = m_folder;
        result += L'\0';
        nameAt = result.size();
        for (const std::wstring& path : paths) {
            result += NameOf(path);
            result += L'\0';
        }
    }
    // Ends a single path, or adds the second null that closes a list. "/a" with x.txt and y.txt
    // takes 3 + 6 + 6 + 1 = 16 characters, and the first name starts at offset 3.
    result += L'\0';
    if (result.size() > m_ofn.nMaxFile) {
        // The caller learns the size it needs from the buffer's first character.
        if (m_ofn.nMaxFile >= 1)
            m_ofn.lpstrFile[0] = static_cast<wchar_t>(std::min<std::size_t>(result.size(), 0xFFFF));
        Fail(FNERR_BUFFERTOOSMALL);
        return;
    }
    std::copy(result.begin(), result.end(), m_ofn.lpstrFile);
    m_ofn.nFileOffset = static_cast<WORD>(nameAt);
    m_ofn.nFileExtension = 0;
    if (paths.size() == 1) {
        const PathParts parts = SplitFilePath(paths.front());
        const std::wstring name(parts.name);
        // The offset points behind the dot: in "/a/x.txt" the name starts at 3 and its stem has 1
        // character, so the extension is at 5. Without an extension it points at the terminator.
        m_ofn.nFileExtension = static_cast<WORD>(
            parts.extension.empty() ? result.size() - 1 : nameAt + parts.stem.size() + 1);
        // The title is copied only when it fits whole with its terminator; otherwise the buffer is
        // left as it was.
        if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > name.size()) {
            std::copy(name.begin(), name.end(), m_ofn.lpstrFileTitle);
            m_ofn.lpstrFileTitle[name.size()] = 0;
        }
    }
    // Sent after the buffers are filled, so the hook can inspect the choice. A nonzero answer
    // keeps the dialog open.
    if (Notify(CDN_FILEOK))
        return;
    EndDialog(m_dialog, IDOK);
}

// Ends the dialog with a result other than IDOK, which makes Run report m_error and return FALSE.
void FileBrowser::Fail(DWORD error) {
    m_error = error;
    EndDialog(m_dialog, IDABORT);
}

void FileBrowser::Navigate(const std::wstring& folder) {
    m_folder = folder;
    // Cleared before Refill, so a pattern typed for the old folder does not filter the new one.
    m_typedPatterns.clear();
    m_selected.clear();
    Refill();
    const HWND folders = GetDlgItem(m_dialog, cmb2);
    SendMessageW(folders, CB_RESETCONTENT, 0, 0);
    // The folder and every folder above it, the root first.
    std::vector<std::wstring> chain;
    // For "/a/b" this collects "/a/b", "/a" and "/"; the root ends the loop. Reversed, the current
    // folder comes last, which is why the last item is selected below.
    for (std::wstring at = folder; !at.empty(); at = at == L"/" ? std::wstring() : FolderOf(at))
        chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    for (const std::wstring& step : chain)
        SendMessageW(folders, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(step.c_str()));
    SendMessageW(folders, CB_SETCURSEL, chain.size() - 1, 0);
    EnableWindow(GetDlgItem(m_dialog, psh1), folder != L"/");
    if (m_ready) {
        // Refill has removed the row that had the focus. Giving it to the first row lets the arrow
        // keys carry on from there, without selecting anything.
        if (GetFocus() == m_list && !m_entries.empty()) {
            LVITEMW item{};
            item.stateMask = LVIS_FOCUSED;
            item.state = LVIS_FOCUSED;
            SendMessageW(m_list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
        }
        Notify(CDN_FOLDERCHANGE);
    }
}

void FileBrowser::GoUp() {
    // KeyProc sends the command even while the button is disabled, so the root is checked here as
    // well.
    if (m_folder != L"/")
        Navigate(FolderOf(m_folder));
}

const std::vector<std::wstring>& FileBrowser::Patterns() const {
    // Static because the method returns a reference, which has to outlive the call.
    static const std::vector<std::wstring> everything{L"*.*"};
    if (!m_typedPatterns.empty())
        return m_typedPatterns;
    if (m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_filters.size())
        return m_filters[m_ofn.nFilterIndex - 1].patterns;
    return everything;
}

void FileBrowser::Refill() {
    m_entries.clear();
    std::error_code error;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // Errors end the loop instead of throwing: an unreadable folder gives an empty list, and a
    // failure midway keeps the entries read so far.
    for (std::filesystem::directory_iterator it(NativePath(m_folder), options, error), end;
         !error && it != end; it.increment(error)) {
        Entry entry;
        entry.name = WidePath(it->path().filename().string());
        // Hidden by the usual convention.
        if (entry.name.empty() || entry.name.front() == L'.')
            continue;
        std::error_code entryError;
        entry.folder = it->is_directory(entryError);
        if (!entry.folder) {
            // The patterns apply to files only; folders are listed regardless, so the user can
            // still move through them.
            if (!MatchesAny(entry.name, Patterns()))
                continue;
            entry.size = it->file_size(entryError);
            if (entryError)
                entry.size = 0;
        }
        m_entries.push_back(std::move(entry));
    }
    // Folders come first, then files, each by name. Rows are inserted in this order below, so row
    // i shows m_entries[i].
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder)
            return a.folder;
        return LessByName(a.name, b.name);
    });

    // Changing the rows can itself raise selection changes. While the flag is set OnListChanged
    // ignores them, as the rows and m_entries do not match yet.
    m_filling = true;
    SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPWSTR>(entry.name.c_str());
        item.lParam = static_cast<LPARAM>(i);
        SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const std::wstring size = entry.folder ? std::wstring() : SizeText(entry.size);
        const std::wstring type = entry.folder ? L"Folder" : L"File";
        for (const auto& [column, text] : {std::pair{1, &size}, std::pair{2, &type}}) {
            LVITEMW sub{};
            sub.iSubItem = column;
            sub.pszText = const_cast<LPWSTR>(text->c_str());
            SendMessageW(m_list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&sub));
        }
    }
    m_filling = false;
}

int FileBrowser::SelectedIndex() const {
    // Starting from -1 finds the first selected row; the answer is -1 when there is none.
    return static_cast<int>(
        SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<int> FileBrowser::SelectedIndexes() const {
    std::vector<int> indexes;
    for (int index = SelectedIndex(); index >= 0;
         index = static_cast<int>(
             SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED))) {
        // Rows beyond m_entries are dropped, so callers can use these numbers as indexes without
        // checking them again.
        if (static_cast<std::size_t>(index) < m_entries.size())
            indexes.push_back(index);
    }
    return indexes;
}

std::wstring FileBrowser::NameBoxText() const {
    return WindowText(GetDlgItem(m_dialog, edt1));
}

void FileBrowser::SetNameBox(const std::wstring& text) {
    SetDlgItemTextW(m_dialog, edt1, text.c_str());
}

std::wstring FileBrowser::PathOf(const std::wstring& name) const {
    return ResolvePath(m_folder, name);
}

bool FileBrowser::Ask(const std::wstring& text, UINT type) const {
    const std::wstring caption = WindowText(m_dialog);
    const int answer = MessageBoxW(m_dialog, text.c_str(), caption.c_str(), type);
    // True for Yes, and for OK in a plain message; No or a closed question counts as false.
    return answer == IDYES || answer == IDOK;
}

bool FileBrowser::Notify(UINT code) {
    if (!m_child)
        return false;
    OFNOTIFYW notify{{m_dialog, 0, code}, &m_ofn, nullptr};
    // Reset first, so an answer left from an earlier notification is not taken for this one.
    // Below, either a nonzero reply or a value the hook stored here counts, and IsWindow covers a
    // child destroyed by its own hook.
    SetWindowLongPtrW(m_child, DWLP_MSGRESULT, 0);
    const LRESULT answer = SendMessageW(m_child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    return answer != 0 || (IsWindow(m_child) && GetWindowLongPtrW(m_child, DWLP_MSGRESULT) != 0);
}

LRESULT FileBrowser::OnChildRequest(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CDM_GETFILEPATH:
        // The answer comes from m_selected, a full path that follows the list and the name box,
        // and not from the buffer that Accept fills.
        return CopyOut(m_selected, wParam, lParam);
    case CDM_SETCONTROLTEXT:
        return SetDlgItemTextW(m_dialog, static_cast<int>(wParam),
                               reinterpret_cast<LPCWSTR>(lParam));
    case CDM_HIDECONTROL: {
        const HWND control = GetDlgItem(m_dialog, static_cast<int>(wParam));
        if (control)
            ShowWindow(control, SW_HIDE);
        return control != nullptr;
    }
    default:
        return 0;
    }
}

} // namespace platform::commdlg
