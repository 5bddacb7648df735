#pragma once
// The object manager the kernel uses. Copying selections to clipboard data and pasting them
// back are its additions.

#include "kernel/KTObjectManager.h"

class CKTCopyPastObjectManager : public CKTObjectManager {
public:
    using CKTObjectManager::CKTObjectManager;
};
