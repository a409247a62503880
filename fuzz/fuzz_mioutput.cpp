// Feeds arbitrary bytes through the reader of GDB's machine interface,
// checking what the session relies on: a record or nothing, never a crash
// or a hang, stream texts only on stream records, and every value of a
// record reachable by its name.
#include <algorithm>

#include "debug/MiOutput.h"
#include "FuzzCheck.h"

namespace {

int Depth(const TMiValue& value)
{
    int deepest = 0;
    for (const auto& item : value.Items)
        deepest = std::max(deepest, Depth(item.second));
    return deepest + (value.Kind == TMiValue::String ? 0 : 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView line(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto record = ParseMiRecord(line);
    if (!record)
        return 0;
    const bool stream = record->Kind == TMiRecordKind::Console || record->Kind == TMiRecordKind::Target
                        || record->Kind == TMiRecordKind::Log;
    Check(stream || record->Stream.isEmpty(), "only stream records carry text");
    Check(!stream || record->Results.Items.isEmpty(), "stream records carry no results");
    Check(Depth(record->Results) <= MiMaxDepth + 1, "nesting stays within the limit");
    for (const auto& item : record->Results.Items)
        Check(record->Results.Field(item.first) != nullptr, "every result is found by its name");
    // What the reader accepted, quoted again, reads back the same.
    if (stream) {
        const auto again = ParseMiRecord("~" + MiQuoted(record->Stream));
        Check(again && again->Stream == record->Stream, "quoting round-trips");
    }
    return 0;
}
