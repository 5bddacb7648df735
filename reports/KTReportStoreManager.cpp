/*
 * Makes the nodes of a report document, links them on a doubly linked registry, and passes the
 * tree to an output. Making a node does not attach it, so the destructor has two groups to free:
 * what hangs under the root, and the loose nodes left in the registry.
 */
#include "reports/KTReportStoreManager.h"

#include "reports/KTROutput.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"

#include <vector>

CKTReportStoreManager::CKTReportStoreManager() : m_root(new CKTRRoot(this)) {}

CKTReportStoreManager::~CKTReportStoreManager() {
    delete m_root;
    // Each node left is either loose or held by a loose composite, which deletes it.
    std::vector<CKTRObject*> loose;
    // Collected before any of them is deleted, since deleting a composite takes its children with
    // it and a walk still under way could step onto a freed node.
    for (CKTRObject* node = m_firstNode; node != nullptr; node = node->m_nextRegistered) {
        if (!node->IsAttached()) {
            loose.push_back(node);
        }
    }
    for (CKTRObject* node : loose) {
        delete node;
    }
}

void CKTReportStoreManager::RegisterObject(CKTRObject* node) {
    node->m_nextRegistered = m_firstNode;
    node->m_previousRegistered = nullptr;
    if (m_firstNode != nullptr) {
        m_firstNode->m_previousRegistered = node;
    }
    m_firstNode = node;
    ++m_nodeCount;
}

// The node must be on the list at this moment: its neighbours are joined through its own links,
// and the count is unsigned, so it must not drop below zero.
void CKTReportStoreManager::UnregisterObject(CKTRObject* node) {
    if (node->m_previousRegistered != nullptr) {
        node->m_previousRegistered->m_nextRegistered = node->m_nextRegistered;
    } else {
        m_firstNode = node->m_nextRegistered;
    }
    if (node->m_nextRegistered != nullptr) {
        node->m_nextRegistered->m_previousRegistered = node->m_previousRegistered;
    }
    --m_nodeCount;
}

IKTRRoot* CKTReportStoreManager::GetRoot() {
    return m_root;
}

bool CKTReportStoreManager::Render(IKTROutput* output) {
    output->Begin();
    m_root->Accept(output);
    return output->End();
}

void CKTReportStoreManager::Clear() {
    m_root->ClearChildren();
}

CKTRText* CKTReportStoreManager::CreateText() {
    return new (*this) CKTRText(this);
}

CKTRTable* CKTReportStoreManager::CreateTable() {
    return new (*this) CKTRTable(this);
}

CKTRTableRow* CKTReportStoreManager::CreateRow() {
    return new (*this) CKTRTableRow(this);
}

CKTRTableCell* CKTReportStoreManager::CreateCell() {
    return new (*this) CKTRTableCell(this);
}
