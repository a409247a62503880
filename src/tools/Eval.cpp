#include "tools/Eval.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/OnDemand.h"
#include "tools/CALC.h"
#include "workbench/CommandTable.h"

namespace {

constexpr const char* Caption = "Evaluate Calculator";
constexpr int ClientWidth = 306;
constexpr int ClientHeight = 180;
constexpr int Margin = 8;
constexpr int Spacing = 6;

constexpr const char* InitialExpression = "0";
constexpr const char* InitialInteger = "0";
constexpr const char* InitialScientific = "0E+0001";

// Grid rows and columns: the expression across the top; Dec and Hex beside
// the two buttons; Exp and Bin, the longest texts, across the full width.
enum { ExprRow, DecRow, HexRow, ExpRow, BinRow };
enum { LabelColumn, BoxColumn, ButtonColumn, ColumnCount };

} // namespace

void TEvalForm::Install(QWidget* owner, TCommandTable& commands)
{
    auto form = std::make_shared<TOnDemand<TEvalForm>>(owner, [](QWidget* parent) { return new TEvalForm(parent); });
    commands.Add({.Id = "EvalCalcItem", .Caption = "&Evaluate Calculator", .Shortcut = Qt::ALT | Qt::Key_3,
                  .Run = [form](bool) {
                      if (TEvalForm* window = form->Get())
                          window->ShowModal();
                  }});
}

TEvalForm::TEvalForm(QWidget* parent)
    // A fixed dialog border: a title and a close button, nothing to
    // minimize, maximize or resize.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("EvalForm"));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(ClientWidth, ClientHeight);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(Margin, Margin, Margin, Margin);
    grid->setSpacing(Spacing);

    ExprBox = new QLineEdit(QString::fromLatin1(InitialExpression), this);
    ExprBox->setObjectName(QStringLiteral("ExprBox"));
    grid->addWidget(ExprBox, ExprRow, LabelColumn, 1, ColumnCount);

    DecBox = AddResultRow(DecRow, Label1, "Dec:", "DecBox", InitialInteger, 1);
    HexBox = AddResultRow(HexRow, Label2, "Hex:", "HexBox", InitialInteger, 1);
    ExpBox = AddResultRow(ExpRow, Label3, "Exp:", "ExpBox", InitialScientific, 2);
    BinBox = AddResultRow(BinRow, Label4, "Bin:", "BinBox", InitialInteger, 2);

    EvalButton = new QPushButton(QStringLiteral("&Evaluate"), this);
    EvalButton->setObjectName(QStringLiteral("EvalButton"));
    EvalButton->setDefault(true);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    grid->addWidget(EvalButton, DecRow, ButtonColumn);
    grid->addWidget(CloseBtn, HexRow, ButtonColumn);
    grid->setColumnStretch(BoxColumn, 1);

    // Connected after the initial texts, so the result boxes keep theirs
    // until the expression is first changed.
    connect(ExprBox, &QLineEdit::textChanged, this, &TEvalForm::ExprBoxChange);
    connect(EvalButton, &QPushButton::clicked, this, &TEvalForm::EvalButtonClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TEvalForm::CloseBtnClick);
    ExprBox->installEventFilter(this);
}

QLineEdit* TEvalForm::AddResultRow(int row, QLabel*& label, const char* labelText, const char* name,
                                   const char* initialText, int columnSpan)
{
    auto* box = new QLineEdit(QString::fromLatin1(initialText), this);
    box->setObjectName(QString::fromLatin1(name));
    // Results can be selected and copied, not typed into.
    box->setReadOnly(true);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label = new QLabel(QString::fromLatin1(labelText), this);
    // Rows 1 to 4 hold Label1 to Label4.
    label->setObjectName(QStringLiteral("Label%1").arg(row));
    label->setBuddy(box);
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(label, row, LabelColumn);
    grid->addWidget(box, row, BoxColumn, 1, columnSpan);
    return box;
}

void TEvalForm::ShowModal()
{
    // Placed before it shows, so it never appears elsewhere first.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    ExprBox->setFocus();
    ExprBox->selectAll();
    exec();
}

void TEvalForm::ExprBoxChange()
{
    const CalcDisplay display = FormatCalcResult(ExprBox->text());
    DecBox->setText(display.dec);
    HexBox->setText(display.hex);
    ExpBox->setText(display.exp);
    BinBox->setText(display.bin);
}

void TEvalForm::EvalButtonClick()
{
    const QString value = FormatEvaluated(ExpBox->text());
    if (value.isEmpty())
        return;
    // Setting the same text again is no change to the box, but still shows
    // the value's own results.
    if (value == ExprBox->text())
        ExprBoxChange();
    else
        ExprBox->setText(value);
}

void TEvalForm::CloseBtnClick() { close(); }

bool TEvalForm::ExprBoxKeyPress(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EvalButton->click();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

bool TEvalForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ExprBox && event->type() == QEvent::KeyPress
        && ExprBoxKeyPress(static_cast<const QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
