/*
 * Builds the Find or Replace dialog and moves a TSearchOptions into and out of its controls. The
 * replace flag decides whether the replacement box, the prompt check box and the Replace All
 * button exist at all; in the Find dialog they stay null, and SetOptions and Options test for
 * that. The histories fill the combo boxes once, when the dialog is built. Callers tell the three
 * ways the dialog ends apart by its result: accepted, rejected, or ReplaceAllResult.
 */
#include "editor/SearchDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/EditorTexts.h"
#include "platform/HistoryBox.h"
#include "platform/NamedWidget.h"

namespace {

// An editable box from MakeHistoryBox, given an object name and filled with the earlier texts in
// list order, latest first; its minimum width fits 30 characters.
QComboBox* HistoryBox(QWidget* parent, const char* name, const QStringList& history)
{
    auto* box = Named(MakeHistoryBox(parent), name);
    box->addItems(history);
    box->setMinimumContentsLength(30);
    return box;
}

// A group of two choices, the first checked.
QGroupBox* ChoiceGroup(QWidget* parent, const char* title, QRadioButton* first, QRadioButton* second)
{
    // Radio buttons that share a parent exclude each other, so once the layout moves each pair
    // into its own group box, each pair works as one choice apart from the others.
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    // The first choice is the default until SetOptions checks the one the options ask for.
    first->setChecked(true);
    return group;
}

} // namespace

TSearchDialog::TSearchDialog(bool replace, QWidget* parent) : QDialog(parent), replace_(replace)
{
    setObjectName(QString::fromLatin1(replace ? "ReplaceDialog" : "FindDialog"));
    setWindowTitle(QString::fromLatin1(replace ? ReplaceCaption : FindCaption));

    auto* texts = new QFormLayout;
    // FindHistory and ReplaceHistory are read only here, so texts added to them later show up only
    // in dialogs built after that.
    TextToFindBox = HistoryBox(this, "TextToFindBox", FindHistory);
    texts->addRow(QStringLiteral("&Text to find:"), TextToFindBox);
    if (replace) {
        ReplaceTextBox = HistoryBox(this, "ReplaceTextBox", ReplaceHistory);
        texts->addRow(QStringLiteral("&Replace with:"), ReplaceTextBox);
    }

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    CaseSensitiveBox = Named(new QCheckBox(QStringLiteral("&Case sensitive"), options), "CaseSensitiveBox");
    WholeWordsBox = Named(new QCheckBox(QStringLiteral("&Whole words only"), options), "WholeWordsBox");
    RegularExpressionsBox = Named(new QCheckBox(QStringLiteral("Regular e&xpressions"), options), "RegularExpressionsBox");
    optionsLayout->addWidget(CaseSensitiveBox);
    optionsLayout->addWidget(WholeWordsBox);
    optionsLayout->addWidget(RegularExpressionsBox);
    if (replace) {
        PromptOnReplaceBox = Named(new QCheckBox(QStringLiteral("&Prompt on replace"), options), "PromptOnReplaceBox");
        optionsLayout->addWidget(PromptOnReplaceBox);
    }

    ForwardButton = Named(new QRadioButton(QStringLiteral("Forwar&d"), this), "ForwardButton");
    BackwardButton = Named(new QRadioButton(QStringLiteral("&Backward"), this), "BackwardButton");
    GlobalButton = Named(new QRadioButton(QStringLiteral("&Global"), this), "GlobalButton");
    SelectedButton = Named(new QRadioButton(QStringLiteral("&Selected text"), this), "SelectedButton");
    FromCursorButton = Named(new QRadioButton(QStringLiteral("&From cursor"), this), "FromCursorButton");
    EntireScopeButton = Named(new QRadioButton(QStringLiteral("&Entire scope"), this), "EntireScopeButton");

    // Options at the top left, Direction at the top right, Scope below Options, and Origin below
    // Direction.
    auto* groups = new QGridLayout;
    groups->addWidget(options, 0, 0);
    groups->addWidget(ChoiceGroup(this, "Direction", ForwardButton, BackwardButton), 0, 1);
    groups->addWidget(ChoiceGroup(this, "Scope", GlobalButton, SelectedButton), 1, 0);
    groups->addWidget(ChoiceGroup(this, "Origin", FromCursorButton, EntireScopeButton), 1, 1);

    auto* buttons = new QDialogButtonBox(this);
    // The button's AcceptRole sends accepted, which the connect below turns into accept(), ending
    // the dialog with QDialog::Accepted.
    OkButton = Named(buttons->addButton(replace ? QStringLiteral("&Replace") : QStringLiteral("OK"),
                                        QDialogButtonBox::AcceptRole), "OkButton");
    OkButton->setDefault(true);
    if (replace) {
        ReplaceAllButton = Named(buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole),
                                 "ReplaceAllButton");
        // done() with 2 ends the dialog with a result distinct from Accepted (1) and Rejected (0).
        connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { done(ReplaceAllResult); });
    }
    CancelButton = Named(buttons->addButton(QDialogButtonBox::Cancel), "CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

// Checking one button of a pair unchecks the other through the exclusivity of its group, so each
// pair needs only one call.
void TSearchDialog::SetOptions(const TSearchOptions& o)
{
    TextToFindBox->setEditText(o.TextToFind);
    if (ReplaceTextBox)
        ReplaceTextBox->setEditText(o.ReplaceText);
    CaseSensitiveBox->setChecked(o.CaseSensitive);
    WholeWordsBox->setChecked(o.WholeWordsOnly);
    RegularExpressionsBox->setChecked(o.RegularExpressions);
    if (PromptOnReplaceBox)
        PromptOnReplaceBox->setChecked(o.PromptOnReplace);
    (o.Backward ? BackwardButton : ForwardButton)->setChecked(true);
    (o.SelectedOnly ? SelectedButton : GlobalButton)->setChecked(true);
    (o.EntireScope ? EntireScopeButton : FromCursorButton)->setChecked(true);
    // The old text is selected, so whatever the user types next replaces it.
    TextToFindBox->lineEdit()->selectAll();
    TextToFindBox->setFocus();
}

// In the Find dialog, ReplaceText stays empty and PromptOnReplace stays false because their
// controls are null; ShowNotFound keeps its default.
TSearchOptions TSearchDialog::Options() const
{
    TSearchOptions o;
    o.TextToFind = TextToFindBox->currentText();
    if (ReplaceTextBox)
        o.ReplaceText = ReplaceTextBox->currentText();
    o.CaseSensitive = CaseSensitiveBox->isChecked();
    o.WholeWordsOnly = WholeWordsBox->isChecked();
    o.RegularExpressions = RegularExpressionsBox->isChecked();
    // The null test comes first, so the Find dialog never reads a box it does not have.
    o.PromptOnReplace = PromptOnReplaceBox && PromptOnReplaceBox->isChecked();
    o.Backward = BackwardButton->isChecked();
    o.SelectedOnly = SelectedButton->isChecked();
    o.EntireScope = EntireScopeButton->isChecked();
    return o;
}
