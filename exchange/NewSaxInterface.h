#pragma once
// The parser library's callbacks for one parse: a stack of the registered elements that are
// open, the skip marker of an element read over with its content, and the cells the elements'
// text goes into. The library reaches the handler through one process-wide pointer, so one
// parse runs at a time.

#include "exchange/NewParamCell.h"

#include <libxml/parser.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CNewXmlArch;
class CTagItem;
class CTagTable;

class CNewSaxInterface {
public:
    explicit CNewSaxInterface(CNewXmlArch* archive);
    CNewSaxInterface(const CNewSaxInterface&) = delete;
    CNewSaxInterface& operator=(const CNewSaxInterface&) = delete;

    virtual void OnSetLocator(xmlSAXLocatorPtr locator) { m_locator = locator; }
    virtual void OnStartDocument(void* context);
    virtual void OnEndDocument();
    virtual void OnStartElement(const char* name, const char** attributes);
    virtual void OnEndElement(const char* name);
    virtual void OnCharacters(const char* text, int count);
    virtual void OnCdataBlock(const char* text, int count);
    virtual void OnParserWarning(const char* text);
    virtual void OnParserError(const char* text);
    virtual ~CNewSaxInterface();
    // Makes this handler the one the library's callbacks reach.
    virtual void Install();
    virtual void SetTagTable(CTagTable* table) { m_table = table; }
    virtual CTagTable* GetTagTable() const { return m_table; }
    virtual void* GetParserContext() const { return m_context; }
    // The first-version table with only this handler's callbacks set.
    virtual xmlSAXHandlerV1* GetHandlerTable() { return &m_handlerTable; }
    virtual const char* GetPublicId() const;
    virtual const char* GetSystemId() const;
    virtual int GetLineNumber() const;
    virtual int GetColumnNumber() const;
    virtual int GetDepth() const { return static_cast<int>(m_stack.size()); }
    // Without a name: whether a skip is active; with one: whether the name's innermost open
    // occurrence started it.
    virtual bool IsSkipping(const char* name = nullptr) const;
    virtual bool StartSkipping(const char* name);

    // Every open element, registered or not.
    int GetElementDepth() const { return m_elementDepth; }
    // The bytes of text and attribute values the parse may hand over, entities expanded;
    // beyond them the parse fails and stops.
    void SetTextBudget(long long bytes) { m_textBudget = bytes; }

private:
    // An open registered element: its tag and the name the parser handed over, which its end
    // hands over again.
    struct OpenTag {
        CTagItem* item = nullptr;
        const char* name = nullptr;
    };

    int InnermostPosition(const char* name) const;
    // Called after every change to the open elements or the skip: sets the tag whose text is
    // kept now.
    void UpdateTextTarget();
    // The table's tag for an element name the parser handed over; null when it has none.
    CTagItem* Resolve(const char* name);
    // The first time for the name in this parse and table.
    struct Resolved;
    CTagItem* ResolveAgain(Resolved& slot, const char* name);
    // Warns of the element just opened and skips it with its content.
    void SkipMisplaced(const CTagItem* item, const char* name);
    void StartCellWithAttributes(CTagItem* item, const char** attributes);
    void AppendText(std::wstring& text, const char* utf8, int count) const;
    // Counts text handed over; false, once the parse has been failed, when it runs past the
    // budget.
    bool Spend(long long bytes);

    std::string m_skipName;
    int m_skipIndex = -1;
    // Open elements below an unregistered one that the table skips whole.
    int m_unknownDepth = 0;
    int m_elementDepth = 0;
    long long m_textBudget = -1;
    bool m_overBudget = false;
    xmlSAXLocatorPtr m_locator = nullptr;
    xmlSAXHandlerV1 m_handlerTable{};
    void* m_context = nullptr;
    CTagTable* m_table = nullptr;
    std::vector<OpenTag> m_stack;
    // The innermost open element when its character data is kept and nothing around it is
    // skipped; null otherwise. Character data arrives twice per element (its text, and the
    // line break and indentation after it), so it is decided once per start and end.
    CTagItem* m_textItem = nullptr;
    CNewXmlArch* m_archive;
    // The attributes of the element starting, in one cell kept from element to element.
    CNewParamCell m_parsed;
    // The warning of each tag met misplaced in this parse and table.
    std::vector<std::pair<const CTagItem*, std::wstring>> m_warnings;
    // Names resolved in this parse, by address: the parser hands every element name from its
    // dictionary, where one name keeps one address until the parse ends, so each distinct name
    // is looked up in the table once (again only after the table changes).
    struct Resolved {
        const char* name = nullptr;
        CTagItem* item = nullptr;
    };
    static constexpr int kResolvedBits = 8;
    std::array<Resolved, std::size_t{1} << kResolvedBits> m_resolved{};
    std::uint64_t m_resolvedGeneration = 0;
};
