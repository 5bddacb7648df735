#include "app/shell/KTSrvrItem.h"

#include "app/shell/KTCntrItem.h"
#include "app/shell/KTDocument.h"
#include "framework/stream/Archive.h"
#include "platform/afx/Dc.h"
#include "platform/base/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CKTSrvrItem, COleServerItem)

CKTSrvrItem::CKTSrvrItem(CKTDocument* document) : COleServerItem(document, TRUE) {}

void CKTSrvrItem::Serialize(CArchive& ar) {
    auto* document = dynamic_cast<CKTDocument*>(GetDocument());
    if (document == nullptr || IsLinkedItem()) {
        return;
    }
    if (ar.IsStoring()) {
        Archive bytes(nullptr, 0, Archive::kStoring);
        document->SerializeDocument(bytes, false);
        const BYTE* block = nullptr;
        std::size_t size = 0;
        bytes.GetMemoryBlock(block, size);
        ar.Write(block, static_cast<UINT>(size));
        return;
    }
    // The workspace is the rest of the archive; it is read the way a workspace file is opened,
    // into a fresh workspace that replaces this one only when it could be read.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    std::string name = (folder / "pellmark-embedding-XXXXXX.pmk").string();
    const int fd = error ? -1 : mkstemps(name.data(), 4);
    if (fd < 0) {
        return;
    }
    BYTE chunk[8192];
    bool written = true;
    while (const UINT read = ar.Read(chunk, sizeof(chunk))) {
        written = written && ::write(fd, chunk, read) == static_cast<ssize_t>(read);
    }
    written = ::close(fd) == 0 && written;
    if (written && document->CKTDocumentCore::OnOpenDocument(platform::WidePath(name))) {
        document->SetModifiedFlag(FALSE);
    }
    std::filesystem::remove(name, error);
}

BOOL CKTSrvrItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) {
    if (nDrawAspect != DVASPECT_CONTENT) {
        rSize = CSize(0, 0);
        return FALSE;
    }
    rSize = CSize(kExtent, kExtent);
    return TRUE;
}

BOOL CKTSrvrItem::OnDraw(CDC* pDC, CSize&) {
    if (pDC == nullptr) {
        return FALSE;
    }
    // The item's own 3000 x 3000 window, for the container to map onto its rectangle. The
    // platform's contexts keep the mode and extents but draw one unit a pixel, so the embedded
    // item lands at its place unscaled.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(3000, 3000);
    COleServerDoc* document = GetDocument();
    if (document == nullptr) {
        return FALSE;
    }
    POSITION pos = document->GetStartPosition();
    if (auto* item =
            dynamic_cast<CKTCntrItem*>(pos != nullptr ? document->GetNextItem(pos) : nullptr)) {
        item->Draw(pDC, CRect(10, 10, 1010, 1010), item->GetDrawAspect());
    }
    return TRUE;
}
