#pragma once
// The report as an HTML file: `<key>.html` in the reports folder, UTF-8 without a byte-order
// mark, CR LF line ends. Elements whose children may still come are closed by level: a node
// closes every pending element at its own level or deeper before it opens. The whole file is
// composed in memory and written at the end, so a run that cannot write keeps the last good
// report and says so.

#include "reports/KTROutput.h"

#include <string>
#include <utility>
#include <vector>

class CKTROutputHTML : public IKTROutput {
public:
    // Reports go to $XDG_DATA_HOME/pellmark/reports unless another folder is set.
    CKTROutputHTML();

    void Begin() override;
    bool End() override;
    void WriteRoot(IKTRRoot* root) override;
    void WriteTable(IKTRTable* table) override;
    void WriteRow(IKTRTableRow* row) override;
    void WriteCell(IKTRTableCell* cell) override;
    void WriteText(IKTRText* text) override;
    void SetFileName(const std::wstring& name) override { m_fileName = name; }
    std::wstring GetFileName() const override { return m_fileName; }
    // Runs the desktop's opener on the written file.
    bool Open() override;

    void SetFolder(const std::wstring& folder) { m_folder = folder; }
    const std::wstring& GetFolder() const { return m_folder; }
    // The folder, the file name and ".html".
    std::wstring GetPath() const;

    // A user text as markup: blank texts become a non-breaking space; "&", ">", "<", line
    // breaks, "##SPACE##" and '"' become entities or "<br>"; characters that may not appear
    // in a document become U+FFFD.
    static std::wstring EscapeText(const std::wstring& text);
    // The same without the rule for blank texts (the title).
    static std::wstring EscapeMarkup(const std::wstring& text);

private:
    void Write(const std::wstring& piece);
    // Turns the composed pieces into the file's bytes.
    void Convert();
    void CloseUpTo(int level);
    // Closes what is pending at the level or deeper, writes the opening tag and leaves its end
    // tag pending at the level.
    void Open(int level, const std::wstring& tag, const std::wstring& attributes);
    static std::wstring Indent(int level);

    std::wstring m_fileName;
    std::wstring m_folder;
    std::vector<std::pair<int, std::wstring>> m_closings;
    std::wstring m_pieces;
    std::string m_bytes;
};
