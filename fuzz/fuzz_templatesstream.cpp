// Feeds arbitrary bytes to the templates stream reader (no crash, no hang,
// no allocation beyond what the bytes can hold), and checks the round trip:
// whatever it reads, written again and read back, gives the same templates.
// The matching and expansion rules run on what was read.
#include "editor/TemplateExpansion.h"
#include "settings/TemplatesStream.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<TCodeTemplate> templates;
    QString error;
    if (!ReadTemplatesStream(bytes, &templates, &error)) {
        Check(!error.isEmpty(), "a refused stream says why");
        Check(templates.isEmpty(), "a refused stream gives no templates");
        return 0;
    }
    QList<TCodeTemplate> back;
    Check(ReadTemplatesStream(WriteTemplatesStream(templates), &back, &error), "written stream reads back");
    Check(back == templates, "round trip gives the same templates");

    for (const TCodeTemplate& item : templates) {
        const TTemplateMatch match = MatchTemplates(templates, item.Name);
        Check(match.Exact >= 0 || !match.Choices.isEmpty(), "a template's own name finds something");
        const TExpansion expansion = ExpandTemplate(item.Code, 4);
        Check(expansion.Caret >= 0 && expansion.Caret <= expansion.Text.size(), "caret inside the text");
        const QStringList kept = KeepFirstCaretMark(item.Code);
        Check(kept.join(QString()).count(QChar(CaretMark)) <= 1, "at most one caret mark kept");
    }
    return 0;
}
