/*
 * Creates, copies, finds and deletes styles by name, with the map as their owner. The pointers
 * handed out last until DeleteStyle or the end of the manager.
 */
#include "gantt/KTDStyleManager.h"

#include "gantt/KTDGanttTaskStyle.h"

CKTDStyle* CKTDStyleManager::CreateStyle(int kind, const std::wstring& name) {
    if (CKTDStyle* existing = FindStyle(name)) {
        return existing;
    }
    std::unique_ptr<CKTDStyle> style;
    if (kind == dsStyle) {
        style = std::make_unique<CKTDStyle>();
    } else if (kind == dsTaskStyle) {
        style = std::make_unique<CKTDGanttTaskStyle>();
    } else {
        return nullptr;
    }
    style->SetName(name);
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    CKTDStyle* made = style.get();
    m_styles.emplace(name, std::move(style));
    return made;
}

CKTDStyle* CKTDStyleManager::CreateStyleCopy(const CKTDStyle* source, const std::wstring& name) {
    if (source == nullptr) {
        return nullptr;
    }
    CKTDStyle* style = CreateStyle(source->GetType(), name);
    // A style already under that name is overwritten with the source's values and keeps its own
    // kind. When it is the source itself, there is nothing to copy.
    if (style != nullptr && style != source) {
        style->CopyFrom(*source);
    }
    return style;
}

CKTDStyle* CKTDStyleManager::FindStyle(const std::wstring& name) const {
    const auto found = m_styles.find(name);
    return found != m_styles.end() ? found->second.get() : nullptr;
}

void CKTDStyleManager::DeleteStyle(const std::wstring& name) {
    m_styles.erase(name);
}
