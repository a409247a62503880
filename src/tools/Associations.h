#pragma once
// Applying the File Associations dialog's choices: each of the six kinds is
// registered in the classes store and with the desktop, or has this
// program's association removed from both.

#include <array>
#include <QString>

#include "tools/FileKinds.h"

struct TXdgFolders;

using TKindChoices = std::array<bool, FileKinds.size()>;

// Which kinds are this program's in the classes store now.
TKindChoices RegisteredKinds(const QString& programPath);

// Registers the checked kinds and unregisters the others, in the order of
// FileKinds; stops at the first failure with *error for the user. The
// desktop's databases are refreshed for what was changed either way.
bool ApplyAssociations(const TKindChoices& checked, const QString& programPath, const TXdgFolders& folders,
                       QString* error);
