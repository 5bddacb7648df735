#pragma once
// Listeners of the kernel buses. The kernel's own managers derive from IKTKernelEventListener
// and listen on the kernel bus; everything outside the kernel derives from
// CKTKernelEventListenerBase and listens on the client bus.

#include "kernel/EventListener.h"
#include "kernel/KTKernelEventEnum.h"

class IKTKernelEventListener : public CEventListener<CKTKernelEventEnum> {};

class CKTKernelEventListenerBase : public IKTKernelEventListener {};
