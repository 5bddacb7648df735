#pragma once
// The source side of the framework's drags, showing a drag image that follows the cursor,
// centred on it.

#include "platform/afx/OleDropSource.h"

#include <memory>

class CBitmap;
class CImageList;

class CVNOleDropSource : public COleDropSource {
public:
    CVNOleDropSource();
    // Ends a running drag image.
    ~CVNOleDropSource() override;
    SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    // The source owns the list from now on.
    virtual void SetDragImageList(CImageList* list);
    // Replaces the drag image by the bitmap; nothing for a null bitmap or one whose size
    // cannot be read.
    virtual void SetDragImage(CBitmap* bitmap);

    bool HasDragImage() const { return m_imageList != nullptr; }

private:
    void EndDragImage();

    std::unique_ptr<CImageList> m_imageList;
    int m_width = 0;
    int m_height = 0;
};
