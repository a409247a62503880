#pragma once
// The sixteen named text styles of every editor control, in their order.
// Highlighters select them by index; the colour scheme recolours them.

#include <array>
#include <QString>

enum TFontStyle : quint8 { fsNone = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4 };

// Colours are 0x00BBGGRR numbers; these two mark "take it from the control".
constexpr quint32 clUseControlColor = 0xFFFFFFFE;
constexpr quint32 clUseControlFont = 0xFFFFFFFD;
constexpr quint32 clWindowColor = 0x80000005; // system colour 5, the window background

// The fixed colours the default styles and colour settings are made of.
constexpr quint32 clBlack = 0x000000;
constexpr quint32 clMaroon = 0x000080;
constexpr quint32 clGreen = 0x008000;
constexpr quint32 clNavy = 0x800000;
constexpr quint32 clGray = 0x808080;
constexpr quint32 clSilver = 0xC0C0C0;
constexpr quint32 clRed = 0x0000FF;
constexpr quint32 clBlue = 0xFF0000;
constexpr quint32 clYellow = 0x00FFFF;
constexpr quint32 clWhite = 0xFFFFFF;

struct TTextStyle {
    const char* Name;
    quint32 FontColor;
    quint8 FontStyle;
    quint32 BackColor;
};

constexpr int TextStyleCount = 16;

enum TTextStyleIndex {
    tsWhitespace = 0, tsString, tsComment, tsIdentifier, tsInteger, tsFloat,
    tsReservedWords, tsDelimeters, tsDefines, tsAssembler, tsHtmlTags, tsHtmlParams,
    tsUrl, tsBreakPoint, tsErrorLine, tsSingleStepLine
};

const std::array<TTextStyle, TextStyleCount>& DefaultTextStyles();

// Index of the style with this name, or -1.
int TextStyleIndexOf(const QString& name);

// Names used by callers that mark a line.
inline constexpr const char* ErrorLineStyle = "Error line";
