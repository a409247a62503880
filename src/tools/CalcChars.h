#pragma once
// Character classes of calculator expressions. Only ASCII letters count:
// no other character may turn into a letter the calculator knows by case
// mapping (as the dotless i would turn into "I").

#include <QString>

inline QChar CalcUpper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

// The text with its ASCII letters in upper case, character for character.
inline QString CalcUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        c = CalcUpper(c);
    return upper;
}

inline bool IsCalcDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool IsCalcHexLetter(QChar c) { return c >= u'A' && c <= u'F'; }
inline bool IsCalcSign(QChar c) { return c == u'+' || c == u'-'; }
inline bool IsCalcOperator(QChar c)
{
    return IsCalcSign(c) || c == u'*' || c == u'/' || c == u'^';
}
