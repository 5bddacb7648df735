#pragma once
// The 9 × 9 menu glyphs (check marks, arrows, caption and pin marks) in four tints, loaded
// once from bitmap 16129 and rebuilt after the system colours change.

#include "platform/base/Rect.h"

class CDC;

class CRXKMMenuImages {
public:
    enum IMAGES_IDS {
        IdArowDown,
        IdArowRight,
        IdCheck,
        IdMinimize,
        IdRestore,
        IdClose,
        IdMaximize,
        IdArowUp,
        IdArowShowAll,
        IdArowLeft,
        IdCloseSmall,
        IdMoreButtons,
        IdRadio,
        IdArowDownLarge,
        IdArowRightLarge,
        IdPinHorz,
        IdPinVert,
        IdArowLeftLarge,
        IdArowFirst,
        IdArowLast,
        IdArowRightTab3d,
        IdArowLeftTab3d,
        IdArowRightDsbldTab3d,
        IdArowLeftDsbldTab3d,
    };
    enum IMAGE_STATE { ImageBlack, ImageGray, ImageLtGray, ImageWhite };

    static BOOL Load();
    static void CleanUp();
    static CSize GetSize();
    // Tint 0 black, 1 grey, 2 silver, anything else white; a size of (0, 0) is natural size.
    static BOOL Draw(CDC* pDC, int id, const CPoint& ptImage, int state = ImageBlack,
                     const CSize& sizeImage = CSize(0, 0));
};
