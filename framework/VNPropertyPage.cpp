/*
 * Builds a property page from its dialog template, without a caption string.
 */
#include "framework/VNPropertyPage.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CVNPropertyPage, CPropertyPage)

CVNPropertyPage::CVNPropertyPage(UINT templateId) : CPropertyPage(templateId, 0) {}
