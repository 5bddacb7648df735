#pragma once
// A grid column: its caption, width and limits, visibility, printing and its editor.

#include <memory>
#include <string>

class CKTGridCross;
class CKTGridCrossInplaceEdit;

struct CKTGridCrossColumnHeaderProp {
    double width = 0.0;
    std::wstring caption;
    bool checkBox = false;
    bool visible = true;
    bool reserved = false; // the owner's, never read by the grid
    bool resizable = true;
    double minimumWidth = 20.0;
    double maximumWidth = -1.0;
    bool printable = true;
    int id = 0;
    CKTGridCrossInplaceEdit* editor = nullptr; // not owned
    CKTGridCross* grid = nullptr;
};

class CKTGridCrossColumnHeader {
public:
    virtual ~CKTGridCrossColumnHeader();
    virtual CKTGridCrossColumnHeaderProp* GetProp();

    void Init(CKTGridCross* grid);
    const std::wstring& GetText() { return GetProp()->caption; }
    // The header row shows it after its next refresh.
    void SetText(const std::wstring& caption) { GetProp()->caption = caption; }
    double GetWidth() { return GetProp()->width; }
    // A whole number within the limits, snapped to the grid's units. No redraw.
    void SetWidth(double width);
    double GetVisibleWidth() { return IsVisible() ? GetProp()->width : 0.0; }
    bool IsVisible() { return GetProp()->visible; }
    void SetVisible(bool visible);
    bool HasEditor() { return GetProp()->editor != nullptr; }
    CKTGridCrossInplaceEdit* GetEditor() { return GetProp()->editor; }
    void SetEditor(CKTGridCrossInplaceEdit* editor) { GetProp()->editor = editor; }
    bool IsCheckBox() { return GetProp()->checkBox; }
    void SetCheckBox(bool checkBox) { GetProp()->checkBox = checkBox; }
    bool IsPrintable() { return GetProp()->printable; }
    void SetPrintable(bool printable) { GetProp()->printable = printable; }
    bool IsResizable() { return GetProp()->resizable; }
    void SetResizable(bool resizable) { GetProp()->resizable = resizable; }
    int GetId() { return GetProp()->id; }
    void SetId(int id) { GetProp()->id = id; }
    void SetLimits(double minimum, double maximum);
    // The grid's MoveColumn from this column's index.
    void MoveTo(int index);

private:
    std::unique_ptr<CKTGridCrossColumnHeaderProp> m_prop;
};
