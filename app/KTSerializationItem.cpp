/*
 * Ties an item's registration to its lifetime; a null manager means none.
 */
#include "app/KTSerializationItem.h"

#include "app/KTSerializationManager.h"

IKTSerializationItem::IKTSerializationItem(IKTSerializationManager* manager) : m_manager(manager) {
    if (m_manager != nullptr) {
        // GetId is still pure virtual here.
        m_manager->Register(this);
    }
}

IKTSerializationItem::~IKTSerializationItem() {
    if (m_manager != nullptr) {
        m_manager->Unregister(this);
    }
}
