#pragma once
// The report as an HTML file: `<key>.html` in the reports folder, UTF-8 without a byte-order
// mark, CR LF line ends. Elements whose children may still come are closed by level: a node
// closes every pending element at its own level or deeper before it opens. The file is written
// as it is composed, through a temporary file that replaces the report only once all of it was
// written, so a run that cannot write keeps the last good report and says so.

#include "platform/base/AtomicFile.h"
#include "reports/KTROutput.h"

#include <memory>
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
    // Runs the desktop's opener on the written file, only when the desktop has an application
    // for HTML; false when it has none or the opener cannot be started.
    void Open(OpenAnswer opened) override;

    void SetFolder(const std::wstring& folder) { m_folder = folder; }
    const std::wstring& GetFolder() const { return m_folder; }
    // The folder, the file name and ".html".
    std::wstring GetPath() const;

    // A user text as markup: blank texts become a non-breaking space; "&", ">", "<", line
    // breaks, "##SPACE##" and '"' become entities or "<br>"; characters that may not appear
    // in a document become U+FFFD.
    static std::wstring EscapeText(const std::wstring& text);
    // The same without the rule for blank texts (the title), appended to the markup.
    static void EscapeMarkup(std::wstring_view text, std::wstring& markup);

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
    // Converts the composed pieces to the file's bytes once enough have gathered, and writes
    // the bytes once enough of them have.
    void Composed();
    void Convert();
    void Flush();

    std::wstring m_fileName;
    std::wstring m_folder;
    std::vector<Pending> m_closings;
    std::wstring m_pieces;
    // Bytes not yet written. One small buffer used over and over stays in the cache; a report
    // of many megabytes held whole spent more on fresh memory than on composing it.
    std::string m_bytes;
    // The save under way; empty once a write failed, and then the run fails.
    std::unique_ptr<platform::AtomicFileWriter> m_file;
};
