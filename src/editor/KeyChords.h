#pragma once
// Which key presses may type their text into the source.

#include <Qt>

// A chord held with Ctrl, Alt or Meta is a command: when no command takes
// it, it types nothing (a stray Alt+X must not put an "x" into the source).
// On Windows, Ctrl+Alt together is how AltGr reports itself, and its text is
// a typed character.
bool KeyChordTypesText(Qt::KeyboardModifiers modifiers);
