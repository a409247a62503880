// Feeds arbitrary bytes to the tips file reader and shows every tip it finds
// as the dialog would; the same bytes as a tips source go through the writer,
// whose output must read back as one non-empty tip per paragraph.
#include "shell/TipsFile.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TTips tips = ParseTips(bytes);
    const int count = int(tips.Tips.size());
    int index = FirstTipIndex(count, quint32(size));
    for (int i = 0; i <= count; ++i) {
        index = NextTipIndex(index, count);
        Check(index >= 0 && (count == 0 ? index == 0 : index < count), "tip index in range");
        (void)TipText(tips, index);
    }
    Check(UnscrambleTip(ScrambleTip(bytes)) == bytes, "scrambling round-trips");

    QByteArray written;
    QString error;
    if (WriteTipsBytes(QString::fromUtf8(bytes), &written, &error)) {
        const TTips back = ParseTips(written);
        Check(back.Collecting.isEmpty(), "every written tip is ended");
        for (const QByteArray& tip : back.Tips)
            Check(!tip.isEmpty(), "no written tip is empty");
    }
    return 0;
}
