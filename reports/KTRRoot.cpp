/*
 * Gives the root its storage through the node pool's functions and writes it to the output before
 * its children.
 */
#include "reports/KTRRoot.h"

#include "reports/KTRNodePool.h"
#include "reports/KTROutput.h"

void* CKTRRoot::operator new(std::size_t size) {
    return CKTRNodePool::Allocate(nullptr, size);
}

void CKTRRoot::operator delete(void* root) {
    CKTRNodePool::Release(root);
}

void CKTRRoot::Accept(IKTROutput* output) {
    output->WriteRoot(this);
    AcceptChildren(output);
}
