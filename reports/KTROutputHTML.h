#pragma once
// The report as an HTML file: `<key>.html` in the reports folder, UTF-8 without a byte-order
// mark, CR LF line ends. Elements whose children may still come are closed by level: a node
// closes every pending element at its own level or deeper before it opens. The whole file is
// composed in memory and written at the end, so a run that cannot write keeps the last good
// report and says so.

#include "reports/KTROutput.h"

#include <string>
#include <string_view>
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
    // The same without the rule for blank texts (the title), appended to the markup.
    static void EscapeMarkup(const std::wstring& text, std::wstring& markup);

private:
    // An element whose end tag waits until a node at its level or above comes.
    struct Pending {
        int level;
        std::wstring_view tag; // empty for the document's own end
    };

    // Closes what is pending at the level or deeper and starts the opening tag, whose
    // attributes the caller appends before EndOpen.
    void BeginOpen(int level, std::wstring_view tag);
    void EndOpen(int level, std::wstring_view tag);
    void CloseUpTo(int level);
    void AppendIndent(int level);
    void AppendAttribute(std::wstring_view name, int value);
    void AppendAttribute(std::wstring_view name, std::wstring_view value);
    void AppendNumber(long long value);
    // Converts the composed pieces to the file's bytes once enough have gathered.
    void Composed();
    void Convert();

    std::wstring m_fileName;
    std::wstring m_folder;
    std::vector<Pending> m_closings;
    std::wstring m_pieces;
    // The file's bytes in blocks of about a megabyte: a report of many megabytes grows without
    // copying what it holds.
    std::vector<std::string> m_blocks;
};
