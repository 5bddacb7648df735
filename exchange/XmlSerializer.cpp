/*
 * Drives one import: Load checks its arguments, links archive, table and serializer, clears the
 * collected state, parses and finalises. During the parse, RememberDepth marks an element and
 * CollectType picks up the type value found at the right depth below it.
 */
#include "exchange/XmlSerializer.h"

#include "exchange/NewXmlArch.h"
#include "exchange/PropT.h"
#include "exchange/TagTable.h"

bool CXmlSerializer::Load(CNewXmlArch* archive, CKTKernel* kernel, void* target, CTagTable* table,
                          CVNProgressInterface* progress) {
    if (archive == nullptr || !archive->IsReading() || kernel == nullptr || target == nullptr ||
        table == nullptr || table->GetBucketCount() == 0) {
        return false;
    }
    // A call during a running parse must not replace the members or reset what that parse has
    // collected.
    if (archive->IsParsing()) {
        return true;
    }
    table->SetSerializer(this);
    m_archive = archive;
    m_kernel = kernel;
    m_target = target;
    m_table = table;
    // Comes after the members are set, so an override can use them, and before the parse fills the
    // state.
    Reset();
    archive->SetTagTable(table);
    archive->Parse(progress);
    archive->OnWarning(L"BEFORE FINILIZE");
    Finalize(progress);
    archive->OnWarning(L"AFTER FINILIZE");
    // Read after Finalize, which runs even when the parse failed, so an error recorded there
    // counts too.
    return archive->GetErrorCode() == 0;
}

void CXmlSerializer::Reset() {
    m_baselineCost = 0.0;
    m_hasBaselineCost = false;
    m_type = 0;
    m_hasType = false;
    m_hasTimephasedData = false;
    m_rememberedDepth = 0;
}

void CXmlSerializer::Finalize(CVNProgressInterface*) {}

void CXmlSerializer::RememberDepth() {
    // Only the flags are cleared; m_type and m_baselineCost keep old values and mean something
    // only while their flag is set.
    m_hasBaselineCost = false;
    m_hasType = false;
    m_hasTimephasedData = false;
    m_rememberedDepth = m_archive != nullptr ? m_archive->GetDepth() : 0;
}

void CXmlSerializer::CollectType() {
    // With a remembered depth of 3 only a call at depth 4 passes. A remembered depth of 0 means no
    // element was marked.
    if (m_archive == nullptr || m_rememberedDepth <= 0 ||
        m_archive->GetDepth() != m_rememberedDepth + 1) {
        return;
    }
    CPropInt type;
    type.Read(m_archive->GetTagCell("Type"), false);
    // An unset value leaves an earlier type in place; a later set one replaces it.
    if (type.IsSet()) {
        m_type = type.Get();
        m_hasType = true;
    }
}
