#include "platform/ui/PaintThreads.h"

#include <QThreadPool>
#include <algorithm>

namespace platform {

void LimitPaintThreads() {
    // Two rather than one, so that a fill's pieces never all wait behind another task of the pool.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(2, std::max(1, pool->maxThreadCount())));
}

} // namespace platform
