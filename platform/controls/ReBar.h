#pragma once
// The "ReBarWindow32" class: a strip of bands, each holding one child window behind a gripper
// and an optional title, laid out left to right in rows (a band with RBBS_BREAK starts a new
// row; the last band of a row takes what is left of it). The control is as tall as its rows
// and moves and sizes the children itself. Bands are inserted, counted, read, changed, moved
// and deleted by message; the user cannot drag them here.

#include "platform/base/String.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <vector>

namespace platform::controls {

class ReBar : public Control {
public:
    ReBar(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    struct Band {
        UINT style = 0;
        COLORREF fore = CLR_DEFAULT;
        COLORREF back = CLR_DEFAULT;
        CString text;
        int image = -1;
        HWND child = nullptr;
        UINT cxMinChild = 0;
        UINT cyMinChild = 0;
        UINT cx = 0;
        HBITMAP background = nullptr;
        UINT id = 0;
        UINT cyChild = 0;
        UINT cyMaxChild = 0;
        UINT cyIntegral = 0;
        UINT cxIdeal = 0;
        LPARAM lParam = 0;
        UINT cxHeader = 0;
        bool headerSet = false;
        // Where the layout put it.
        CRect rect;
    };

    // FALSE for a record of another size.
    static bool Accepts(const REBARBANDINFOW* info);
    void Apply(Band& band, const REBARBANDINFOW& info);
    void Fill(const Band& band, REBARBANDINFOW& info) const;
    // The gripper and title's width.
    UINT HeaderWidth(const Band& band) const;
    // Places every band and child; tells the parent when the height changed.
    void Layout();
    int Height() const;
    int RowCount() const;

    std::vector<Band> m_bands;
    int m_height = 0;
};

} // namespace platform::controls
