#pragma once
// The hint manager on the window system: one tooltip control on the main window fed with
// the thread's mouse messages, hint texts asked of the registered window under the cursor,
// and a thread hook that answers the tooltip's text requests. Tools are plain window tools
// with callback text; only manual hints track.

#include "framework/HintManagerBase.h"
#include "framework/VNCToolTipCtrl.h"

#include "platform/user/UserTypes.h"

class CVNHintManagerWin : public CVNHintManagerBase {
public:
    static constexpr int kTextCapacity = 4096;
    static constexpr int kMaxTipWidth = 500;
    // Mouse moves within this distance of the last update leave the tip as it is.
    static constexpr int kUpdateDistance = 5;
    static constexpr int kManualOffset = 15;

    CVNHintManagerWin();
    ~CVNHintManagerWin() override;

    void AddWindow(IVNHintWindow* window) override;
    void RemoveWindow(IVNHintWindow* window) override;
    void Activate(IVNHintWindow* window, bool on) override;
    void Update(IVNHintWindow* window, int first, int second) override;
    void Deactivate(IVNHintWindow* window) override;
    void BeginManualHint(IVNHintWindow* window) override;
    void ShowHintAt(IVNHintWindow* window, const CString& text, int x, int y) override;
    void EndManualHint(IVNHintWindow* window) override;
    void SetAutoPopDelay(int milliseconds) override;
    void SetInitialDelay(int milliseconds) override;
    void SetReshowDelay(int milliseconds) override;

    // Creates the tooltip once; answers whether it exists.
    bool Start();
    // Sees every message of the thread before it is translated; never consumes one.
    void FilterMessage(const MSG* message);

    VNCToolTipCtrl& GetToolTip() { return m_toolTip; }
    const wchar_t* GetText() const { return m_text; }

private:
    static LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam);
    // The hint at the cursor for the entry, in the buffer; null when there is none.
    const wchar_t* GetHintText(const Entry& entry);
    void SetToolFlags(CWnd* wnd, UINT flags);
    void TrackTool(CWnd* wnd, bool on);

    VNCToolTipCtrl m_toolTip;
    bool m_started = false;
    wchar_t m_text[kTextCapacity] = {};
    bool m_manualTracking = false;
    DWORD m_manualSavedStyle = 0;
    HHOOK m_hook = nullptr;
};

// The process's hint manager, made on first use.
CVNHintManagerWin* GetHintManager();
// The manager when one exists; never makes one.
CVNHintManagerWin* FindHintManager();
void DeleteHintManager();
