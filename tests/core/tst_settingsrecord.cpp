/*
 * Checks the environment defaults and the fixed tables behind them. These cover the installation
 * root taken from the program folder, SetDefaultSettings resetting the shared EnvironmentSettings
 * record, the per-element colour and style defaults, the extension lists that choose a
 * highlighter, element captions, text style names and the built-in code templates.
 * EnvironmentSettings is one shared object, so each test that reads defaults calls
 * SetDefaultSettings itself rather than relying on the order the tests run in. Fields whose
 * defaults are not written out in the tests are compared with a default-constructed
 * TEnvironmentSettings.
 */
#include "settings/BuiltinTemplates.h"
#include "settings/TextStyles.h"
#include "settings/EnvironmentSettings.h"
#include "platform/PathHelpers.h"

#include <QSet>
#include <QTest>

class TestSettingsRecord : public QObject {
    Q_OBJECT

private slots:
    void installationRootOf_data();
    void installationRootOf();
    void defaultsReplaceEveryChangedField();
    void defaultColoursFollowElementOrder();
    void defaultExtensionsSelectHighlighters();
    void syntaxElementCaptions();
    void textStyleNamesMatchIndices();
    void builtinTemplatesWellFormed();
};

void TestSettingsRecord::installationRootOf_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("root");
    // The root is the program folder without its last folder of three letters, in either case, and
    // any trailing separator.
    QTest::newRow("BIN") << "/x/BIN" << "/x";
    QTest::newRow("BIN with separator") << "/x/BIN/" << "/x";
    QTest::newRow("any three letters") << "/opt/orx pascal/bin" << "/opt/orx pascal";
    // A three-letter folder at the top level leaves an empty root, and a path too short to hold
    // one gives an empty root as well.
    QTest::newRow("top level") << "/BIN" << "";
    QTest::newRow("too short") << "ab" << "";
}

void TestSettingsRecord::installationRootOf()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, root);
    QCOMPARE(InstallationRootOf(programFolder), root);
}

void TestSettingsRecord::defaultsReplaceEveryChangedField()
{
    // Scribble over fields of every kind and group, then reset.
    TEnvironmentSettings& s = EnvironmentSettings;
    // One chained assignment puts "junk" into four text fields.
    s.RootDir = s.Compiler = s.DebugSearchDir = s.BuildOpt = QStringLiteral("junk");
    s.EditorWindowState = wsMaximized;
    s.ColorScheme = 3;
    s.EditorForegroundColors.fill(0x123456);
    s.EditorBackgroundColors.fill(0x654321);
    s.EditorFontStyles.fill(fsBold | fsItalic);
    s.CreateBackups = false;
    s.SaveAsUnixFile = true;
    s.PascalSyntaxExtensions = QStringLiteral("junk");
    s.SmartTabs = false;
    s.SpacesInTab = 8;
    s.TabStops2 = 1;
    s.RightMarginColor = 0;
    s.FontName = QStringLiteral("junk");
    s.FontSize = 30;

    SetDefaultSettings();

    // A default-constructed record gives the expected value for fields the test does not spell
    // out.
    const TEnvironmentSettings fresh;
    QCOMPARE(s.RootDir, InstallationRoot());
    // The bin folder is the root with "/BIN/" appended.
    QCOMPARE(BinFolder(), InstallationRoot() + QStringLiteral("/BIN/"));
    QCOMPARE(s.Compiler, QStringLiteral("ORXPC.IDE"));
    QCOMPARE(s.DebugSearchDir, QString());
    QCOMPARE(s.BuildOpt, QStringLiteral("-ide- -$mw+ -b -cinf"));
    QCOMPARE(s.EditorWindowState, quint8(wsNormal));
    QCOMPARE(s.ColorScheme, 0);
    QCOMPARE(s.EditorForegroundColors[seIdentifier], clBlack);
    QCOMPARE(s.EditorBackgroundColors[seIdentifier], clWhite);
    QCOMPARE(s.EditorFontStyles[seIdentifier], quint8(fsNone));
    QCOMPARE(s.CreateBackups, fresh.CreateBackups);
    QCOMPARE(s.SaveAsUnixFile, fresh.SaveAsUnixFile);
    QCOMPARE(s.PascalSyntaxExtensions, QStringLiteral("pas;inc;int;inp;bak"));
    QCOMPARE(s.SmartTabs, fresh.SmartTabs);
    QCOMPARE(s.SpacesInTab, fresh.SpacesInTab);
    QCOMPARE(s.TabStops2, fresh.TabStops2);
    QCOMPARE(s.RightMarginColor, fresh.RightMarginColor);
    QCOMPARE(s.FontName, QStringLiteral("Courier New"));
    QCOMPARE(s.FontSize, fresh.FontSize);
}

void TestSettingsRecord::defaultColoursFollowElementOrder()
{
    // One distinctive element per place in the table catches a shifted row.
    SetDefaultSettings();
    const TEnvironmentSettings& s = EnvironmentSettings;
    QCOMPARE(s.EditorFontStyles[seReservedWord], quint8(fsBold));
    QCOMPARE(s.EditorFontStyles[seComment], quint8(fsItalic));
    QCOMPARE(s.EditorForegroundColors[seString], clRed);
    QCOMPARE(s.EditorForegroundColors[seAssembler], clNavy);
    QCOMPARE(s.EditorFontStyles[seUrl], quint8(fsUnderline));
    QCOMPARE(s.EditorForegroundColors[seDefines], clGreen);
    QCOMPARE(s.EditorBackgroundColors[seSelected], clNavy);
    QCOMPARE(s.EditorBackgroundColors[seSearchMatch], clBlack);
    QCOMPARE(s.EditorBackgroundColors[seBreakpoint], clSilver);
    QCOMPARE(s.EditorForegroundColors[seErrorLine], clWhite);
    QCOMPARE(s.EditorBackgroundColors[seErrorLine], clMaroon);
}

void TestSettingsRecord::defaultExtensionsSelectHighlighters()
{
    SetDefaultSettings();
    const TEnvironmentSettings& s = EnvironmentSettings;
    // Matching ignores case ("PAS" finds "pas") and also finds the last item of a list ("bak"). An
    // extension not in a list, such as "txt", is not found.
    QVERIFY(ExtensionInList(QStringLiteral("PAS"), s.PascalSyntaxExtensions));
    QVERIFY(ExtensionInList(QStringLiteral("bak"), s.PascalSyntaxExtensions));
    QVERIFY(ExtensionInList(QStringLiteral("rc"), s.RCSyntaxExtensions));
    QVERIFY(ExtensionInList(QStringLiteral("hpp"), s.CPPSyntaxExtensions));
    QVERIFY(ExtensionInList(QStringLiteral("html"), s.HTMLSyntaxExtensions));
    QVERIFY(!ExtensionInList(QStringLiteral("txt"), s.PascalSyntaxExtensions));
}

void TestSettingsRecord::syntaxElementCaptions()
{
    const auto& captions = SyntaxElementCaptions();
    // The captions are Latin-1 char arrays. The two blanks before each bracket, as in "Url
    // (HTML)", are part of the expected text.
    QCOMPARE(QString::fromLatin1(captions[seReservedWord]), QStringLiteral("Reserved Word"));
    QCOMPARE(QString::fromLatin1(captions[seUrl]), QStringLiteral("Url  (HTML)"));
    QCOMPARE(QString::fromLatin1(captions[seDefines]), QStringLiteral("Defines  (C/C++)"));
    QCOMPARE(QString::fromLatin1(captions[seErrorLine]), QStringLiteral("Error line"));
}

void TestSettingsRecord::textStyleNamesMatchIndices()
{
    const auto& styles = DefaultTextStyles();
    // Each style name maps back to its own index.
    for (int i = 0; i < TextStyleCount; ++i)
        QCOMPARE(TextStyleIndexOf(QString::fromLatin1(styles[static_cast<size_t>(i)].Name)), i);
    QCOMPARE(TextStyleIndexOf(QString::fromLatin1(ErrorLineStyle)), int(tsErrorLine));
    QCOMPARE(TextStyleIndexOf(QStringLiteral("Reserved words")), int(tsReservedWords));
    QCOMPARE(TextStyleIndexOf(QStringLiteral("SingleStep line")), int(tsSingleStepLine));
    // Name lookup is case-sensitive, and an unknown or empty name gives -1.
    QCOMPARE(TextStyleIndexOf(QStringLiteral("error line")), -1);
    QCOMPARE(TextStyleIndexOf(QString()), -1);
}

void TestSettingsRecord::builtinTemplatesWellFormed()
{
    const QList<TCodeTemplate>& templates = BuiltinCodeTemplates();
    // There must be 16 templates, each with a unique name and a description.
    QCOMPARE(templates.size(), 16);
    QSet<QString> names;
    for (const TCodeTemplate& t : templates) {
        QVERIFY2(!names.contains(t.Name), qPrintable(t.Name));
        names.insert(t.Name);
        QVERIFY2(!t.Description.isEmpty(), qPrintable(t.Name));
        // Exactly one caret mark, on the first line.
        QCOMPARE(t.Code.join(u'\n').count(u'|'), 1);
        QVERIFY2(t.Code.first().contains(u'|'), qPrintable(t.Name));
    }
}

QTEST_GUILESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
