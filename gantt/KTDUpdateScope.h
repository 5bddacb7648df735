#pragma once
// One update bracket of a draw manager for the length of a scope; nothing without a manager.

#include "gantt/KTDDrawManager.h"

class CKTDUpdateScope {
public:
    explicit CKTDUpdateScope(CKTDDrawManager* manager) : m_manager(manager) {
        if (m_manager != nullptr) {
            m_manager->BeginUpdate();
        }
    }
    CKTDUpdateScope(const CKTDUpdateScope&) = delete;
    CKTDUpdateScope& operator=(const CKTDUpdateScope&) = delete;
    ~CKTDUpdateScope() {
        if (m_manager != nullptr) {
            m_manager->EndUpdate();
        }
    }

private:
    CKTDDrawManager* m_manager;
};
