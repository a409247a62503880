#pragma once
// The six kinds of source files the desktop can be told to open with this
// program, in the order in which the File Associations dialog applies them.

#include <array>

struct TAssocKind {
    const char* BoxName;      // the dialog's check box
    const char* Caption;
    const char* Extension;    // with its dot
    const char* Description;  // the file type's description; its type key is this without blanks
    int IconIndex;            // the icon of the program's file for this kind
    bool ShellNew;            // the kind offers "New" with an empty file
    // The desktop's MIME type; MimeComment is null for a type that
    // shared-mime-info defines, else our own type with its description.
    const char* MimeType;
    const char* MimeComment;
    // A type this kind was once associated through, whose default is taken
    // back from this program whenever the kind is applied.
    const char* FormerMimeType;
};

inline constexpr std::array<TAssocKind, 6> FileKinds = {{
    {"PasExtBox", "Pascal Source Files (.PAS)", ".pas", "Pascal File", 3, true, "text/x-pascal", nullptr, nullptr},
    {"IncExtBox", "Pascal Include Files (.INC)", ".inc", "Include File", 4, false,
     "text/x-orxpascal-include", "Pascal include file", nullptr},
    {"IntExtBox", "Unit Interface Declaration (.INT)", ".int", "Interface File", 5, false,
     "text/x-orxpascal-interface", "Pascal unit interface declaration", nullptr},
    {"RcExtBox", "Resource Script Files (.RC)", ".rc", "Resource Script", 6, false,
     "text/x-orxpascal-resource", "Resource script", nullptr},
    {"AsmExtBox", "Assembler Source Files (.ASM)", ".asm", "Assembler File", 7, false,
     "text/x-orxpascal-asm", "Assembler source file", nullptr},
    // A type of our own: the shared application/x-trash also covers *~,
    // *%, *.old and more, which ticking .bak must not take over.
    {"BakExtBox", "Backup Files (.BAK)", ".bak", "Backup File", 8, false, "application/x-orxpascal-backup",
     "Backup file", "application/x-trash"},
}};
