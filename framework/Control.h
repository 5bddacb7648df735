#pragma once
// A control as dialogs and views see it: a wrapper that forwards to one implementation made
// by the controls factory. A wrapper without an implementation is legal at all times; every
// operation then does nothing and answers a fixed default.

#include "framework/CtrlImp.h"

class CVNControl {
public:
    CVNControl() = default;
    CVNControl(const CVNControl&) = delete;
    CVNControl& operator=(const CVNControl&) = delete;

    virtual ~CVNControl();
    // Releases any previous implementation, then binds one to the existing window.
    virtual CVNCtrlImp* Attach(HWND window);
    // Gives the implementation back to the factory; an attached window stays.
    virtual void Detach();
    virtual bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void SetDragDropHandler(IVNDragDropHandler* handler);
    virtual void GetClientRect(RECT* rect);
    virtual int GetScrollPos(bool vertical);
    virtual void ScrollTo(bool vertical, int position);
    // The range starts at 0 and 0; the position output is left alone without an
    // implementation.
    virtual int GetScrollInfo(bool vertical, int* minimum, int* maximum, int* position);

    void Enable(bool enable);
    bool IsEnabled();
    void Show(bool show);
    bool IsVisible();
    void Redraw(bool updateNow);
    void SetFocus();
    void SetText(const CString& text);
    void GetText(CString& text);
    void SetFont(const CVNFontData& font);
    void MoveWindow(const RECT& rect);

    CVNCtrlImp* GetImp() const { return m_imp; }

protected:
    // Takes over an implementation the factory made, releasing the previous one.
    CVNCtrlImp* Hold(CVNCtrlImp* imp);
    // The typed interface of the held implementation, or null for none or another kind.
    template <class Typed> Typed* As() const { return dynamic_cast<Typed*>(m_imp); }

private:
    CVNCtrlImp* m_imp = nullptr;
};
