/*
 * Supplies the run-time class data for creating the frame by class.
 */
#include "framework/VNMainFrame.h"

IMPLEMENT_DYNCREATE(CVNMainFrame, CVNWinMainFrame)
