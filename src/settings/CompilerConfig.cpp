/*
 * Provides the case-insensitive entry list used for the config's units and defines, which either
 * keeps entries in the order added or stays sorted without case-insensitive duplicates once
 * SetSorted has been called. It also validates define names, looks up target captions and default
 * stubs by target kind, resets a config to its defaults and derives the config file name from the
 * primary file.
 */
#include "settings/CompilerConfig.h"

#include <algorithm>

#include "platform/PathHelpers.h"

namespace {

bool LessIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool EqualIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Unsorted lists append every entry, duplicates included. A sorted list inserts at the ordered
// position and skips an entry equal to an existing one ignoring case: with {"Crt", "Dos"}, adding
// "dos" does nothing and adding "Graph" goes at the end.
void TConfigList::Add(const QString& entry)
{
    if (!sorted_) {
        items_.append(entry);
        return;
    }
    // lower_bound relies on items_ already being ordered by LessIgnoringCase, which SetSorted sets
    // up and Add keeps.
    const auto place = std::lower_bound(items_.begin(), items_.end(), entry, LessIgnoringCase);
    if (place != items_.end() && EqualIgnoringCase(*place, entry))
        return;
    items_.insert(place, entry);
}

// A linear scan, so it works whether or not the list is sorted.
bool TConfigList::Contains(const QString& entry) const
{
    return items_.contains(entry, Qt::CaseInsensitive);
}

void TConfigList::Remove(const QString& entry)
{
    // Removes every entry that matches ignoring case, not just the first.
    items_.removeIf([&](const QString& item) { return EqualIgnoringCase(item, entry); });
}

void TConfigList::SetSorted()
{
    // Stable, so entries equal ignoring case keep the order they were read in
    // and a written list reads back the same.
    std::stable_sort(items_.begin(), items_.end(), LessIgnoringCase);
    sorted_ = true;
}

// Accepts an ASCII letter or underscore first, then ASCII letters, digits and underscores: "_1"
// and "Debug2" pass, while "1a", "" and names with non-ASCII letters fail.
bool IsDefineName(const QString& name)
{
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    if (name.isEmpty() || !letter(name.front()))
        return false;
    for (const QChar c : name)
        if (!letter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

QString TargetCaption(int kind)
{
    // A target kind outside the table gives an empty string instead of indexing past it.
    if (kind < 0 || kind >= TargetKindCount)
        return QString();
    return QString::fromLatin1(TargetKinds[static_cast<size_t>(kind)].Caption);
}

QString DefaultStub(int kind)
{
    if (kind < 0 || kind >= TargetKindCount)
        return QString();
    return QString::fromLatin1(TargetKinds[static_cast<size_t>(kind)].DefaultStub);
}

void SetConfigDefaults(TCFGInfo& config)
{
    // Copies field by field from a default-built record, so fields not named here keep their
    // values. Switches whose default is Kept keep their current setting.
    const TCFGInfo fresh;
    config.SaveCfg = fresh.SaveCfg;
    config.Target = fresh.Target;
    config.Stack = fresh.Stack;
    config.ObjMax = fresh.ObjMax;
    config.ExeMax = fresh.ExeMax;
    config.ResMax = fresh.ResMax;
    config.SrcPath = fresh.SrcPath;
    config.ObjPath = fresh.ObjPath;
    config.ObjImpPath = fresh.ObjImpPath;
    config.OutPath = fresh.OutPath;
    config.Stub = fresh.Stub;
    for (size_t i = 0; i < CompilerSwitches.size(); ++i)
        if (CompilerSwitches[i].Default != TSwitchDefault::Kept)
            config.Switches[i] = fresh.Switches[i];
    config.Units.Clear();
    config.Defines.Clear();
}

QString StubOrDefault(const TCFGInfo& config)
{
    // An empty stub means the target's default stub, chosen by config.Target.
    return config.Stub.isEmpty() ? DefaultStub(config.Target) : config.Stub;
}

QString ConfigFileName(const QString& primaryFileName)
{
    // With no primary file there is no config file name, so the result is empty.
    if (primaryFileName.isEmpty())
        return QString();
    return DerivedFileName(primaryFileName, QString::fromLatin1(ConfigFileSuffix));
}
