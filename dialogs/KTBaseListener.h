#pragma once
// A listener of one dialog broadcaster: it belongs to at most one, and leaves it when
// destroyed.

#include "app/KTListenerListT.h"

class CKTBaseBroadcast;
class CKTBaseListener;

using CKTBaseListenerList = CKTListenerListT<CKTBaseListener, CKTBaseBroadcast>;

class CKTBaseListener : public CKTListenerBaseT<CKTBaseListener, CKTBaseBroadcast> {};
