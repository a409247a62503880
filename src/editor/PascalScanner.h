#pragma once
// Lists the declarations of a Pascal source file: the unit, program or
// library name, the uses clauses, the files it includes, and every
// declaration of its interface and implementation parts (constants, types,
// variables, resource strings, routines, class and record members,
// properties, and the locals of routines), each with its line and column.
//
// The tokens follow the Pascal highlighter's rules (read straight from the
// bytes, without colouring), so a name the editor colours as code is what
// the scanner reads. The file may be unfinished (the one being
// typed) or not Pascal at all: the scanner never fails, it lists what it
// could recognise.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

enum class TDeclarationKind : quint8 {
    Unit, Program, Library, Const, Type, Var, ResourceString, Procedure, Function, Constructor, Destructor,
    Operator, Property, Field, Label,
};

// "const", "type", "function" ... as the completion list shows them.
QString DeclarationKindText(TDeclarationKind kind);

struct TDeclaration {
    QString Name;
    TDeclarationKind Kind = TDeclarationKind::Var;
    int Line = 0;   // from 0
    int Column = 0; // byte offset in the line, from 0
    // The class, record or routine it belongs to ("" at unit level); a
    // routine of a class implemented as TFoo.Bar gets "TFoo".
    QString Owner;
    // Declared in the interface part of a unit (or anywhere in a program).
    bool Public = false;
    // For routines: the header as written, blanks squeezed
    // ("function IntToStr(Value: Longint): string"); for properties and
    // others the declaration up to its ";", when short.
    QString Signature;
    // The type a variable, field or constant is declared of ("TStrings",
    // "Classes.TList"), or a class's or object's ancestor, or the type a
    // type is another name of; "" when none (or not a plain name).
    QString TypeName;
    // For locals of a routine (Owner is the routine): the lines of the
    // routine, where the name is visible. -1 when visible in the whole file.
    int ScopeFirst = -1;
    int ScopeLast = -1;
};

struct TSourceDeclarations {
    QString ModuleName; // unit, program or library name; "" when none
    QStringList Uses;   // as written, in order
    QStringList Includes; // {$I name} / {$INCLUDE name}, as written
    // How many of the includes come before a unit's implementation part:
    // what those declare is the unit's interface.
    int InterfaceIncludes = 0;
    std::vector<TDeclaration> Declarations;
};

TSourceDeclarations ScanPascalSource(const QByteArray& source);
