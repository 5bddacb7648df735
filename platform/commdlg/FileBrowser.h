#pragma once
// The open and save file dialog behind GetOpenFileNameW and GetSaveFileNameW: our own dialog
// of controls (the folder and an up button, the folder's entries with folders first, the
// name box, the filters, OK and Cancel), made larger to hold the caller's child dialog (its
// template, or an empty one for a hook alone), which hears the dialog's CDN_* notifications
// and may ask it things with CDM_* messages.
//
// Keyboard: a name typed and Enter chooses it (or enters it when it is a folder, or filters
// the list when it has wildcards); Enter on a folder in the list enters it; Backspace in the
// list and Alt+Up go one folder up; Tab walks the controls, the child's last.

#include "platform/commdlg/CommDlgTypes.h"
#include "platform/commdlg/FileNames.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::commdlg {

class FileBrowser {
public:
    enum class Kind { kOpen, kSave };

    // Runs the dialog for the caller's record; TRUE when the user chose, with the record
    // filled in. The extended error is set either way.
    static BOOL Run(OPENFILENAMEW& ofn, Kind kind);

private:
    struct Entry {
        std::wstring name;
        bool folder = false;
        std::uintmax_t size = 0;
    };

    FileBrowser(OPENFILENAMEW& ofn, Kind kind) : m_ofn(ofn), m_kind(kind) {}

    static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT KeyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnInit(HWND dialog);
    bool CreateChild();
    void FitChild();
    void StartIn();
    void OnCommand(int id, int code);
    void OnListChanged();
    void OnActivate(int index);
    void OnOk();
    bool ChooseOne(const std::wstring& typed);
    bool ChooseSeveral(const std::vector<std::wstring>& typed);
    // Fills the caller's record with the chosen paths (all in the folder shown) and, unless
    // the child refuses them, ends the dialog.
    void Accept(const std::vector<std::wstring>& paths);
    void Fail(DWORD error);

    void Navigate(const std::wstring& folder);
    void GoUp();
    void Refill();
    const std::vector<std::wstring>& Patterns() const;
    int SelectedIndex() const;
    std::vector<int> SelectedIndexes() const;
    std::wstring NameBoxText() const;
    void SetNameBox(const std::wstring& text);
    std::wstring PathOf(const std::wstring& name) const;
    bool Ask(const std::wstring& text, UINT type) const;
    // Sends a CDN_* notification to the child; answers whether it said "no" (non-zero).
    bool Notify(UINT code);
    // CDM_* messages from the child.
    LRESULT OnChildRequest(UINT message, WPARAM wParam, LPARAM lParam);

    OPENFILENAMEW& m_ofn;
    Kind m_kind;
    std::span<const std::uint8_t> m_childTemplate;
    HWND m_dialog = nullptr;
    HWND m_child = nullptr;
    HWND m_list = nullptr;
    std::vector<FileFilterEntry> m_filters;
    // Patterns typed in the name box; they replace the filter's until the folder or type
    // changes.
    std::vector<std::wstring> m_typedPatterns;
    std::wstring m_folder;
    std::vector<Entry> m_entries;
    // What was last selected in the list or typed: CDM_GETFILEPATH answers it.
    std::wstring m_selected;
    bool m_ready = false;
    bool m_filling = false;
    DWORD m_error = 0;
};

} // namespace platform::commdlg
