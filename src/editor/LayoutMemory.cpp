#include "editor/LayoutMemory.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Blocks up to this size come from the heap; the heap keeps up to the
// second figure free at its top before it gives memory back on its own.
constexpr int HeapBlockLimit = 512 * 1024 * 1024;
constexpr int HeapKeepLimit = 256 * 1024 * 1024;

} // namespace

void KeepLargeBlocksForReuse()
{
#if defined(__GLIBC__)
    static const bool tuned = mallopt(M_MMAP_THRESHOLD, HeapBlockLimit) && mallopt(M_TRIM_THRESHOLD, HeapKeepLimit);
    Q_UNUSED(tuned);
#endif
}

void ReturnFreeMemorySoon()
{
#if defined(__GLIBC__)
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { malloc_trim(0); });
#endif
}
