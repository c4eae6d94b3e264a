/*
 * Gives back a medium's storage, through its release object if it has one, otherwise as global
 * memory, then clears it.
 */
#include "platform/shell/IDataObject.h"

namespace platform {

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) return;
    if (medium->pUnkForRelease) {
        // The release object takes precedence: the handle is not freed here as well.
        medium->pUnkForRelease->Release();
    } else if (medium->tymed == TYMED_HGLOBAL) {
        GlobalFree(medium->hGlobal);
    }
    *medium = STGMEDIUM{};
}

} // namespace platform
