/*
 * Masks the modifiers down to Ctrl, Alt and Meta: none of them, or exactly Ctrl+Alt on Windows,
 * means the press types text.
 */
#include "editor/KeyChords.h"

bool KeyChordTypesText(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command)
        return true;
#ifdef Q_OS_WIN
    if (command == (Qt::ControlModifier | Qt::AltModifier))
        return true;
#endif
    return false;
}
