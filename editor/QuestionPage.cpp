/*
 * Edits one question of a teststore::QuestionTable at a time: its text, variants, answer key,
 * points and attachment. The number in txtNow ties the controls to a table row, and CurrentRow
 * turns it into one. Moving to another question sets that number first, then writes the old
 * controls back with StoreQuestion and fills them again through ShowRow. A change of Combo2 runs
 * SwitchAnswerType, which looks at the stored type of the numbered row to decide whether answers
 * and points are kept. Attachments skip this round trip and go straight into the table.
 */
#include "editor/QuestionPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "editor/AttachmentIcons.h"
#include "editor/ButtonFace.h"
#include "editor/ForbiddenCharacters.h"
#include "editor/FrameLook.h"
#include "editor/LengthLimit.h"
#include "editor/MediaPickerHost.h"
#include "editor/MultiLineText.h"
#include "editor/PositiveNumberCheck.h"
#include "editor/frmFiles.h"
#include "forms/Colors.h"
#include "forms/FocusHooks.h"
#include "forms/FontFaces.h"
#include "forms/Fonts.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Line.h"
#include "forms/MsgBox.h"
#include "forms/Twips.h"
#include "teststore/QuestionTable.h"

namespace editor {

using teststore::FieldKey;
using teststore::FieldMedia;
using teststore::FieldPoints;
using teststore::FieldText;
using teststore::FieldType;
using teststore::FieldV1;

namespace {

// A "~" would split an accepted answer or a points value when the key is read back.
const QString KeySeparator = QStringLiteral("~");

QFont PageFont()
{
    return forms::Font(forms::SansSerif, 9.75);
}

template <typename W>
W* Put(W* w, const Slot& slot)
{
    w->setObjectName(slot.name);
    forms::Place(w, slot.left, slot.top, slot.width, slot.height);
    return w;
}

QString RowName(const char* prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row + 1);
}

QStringList Items(const QListWidget* list)
{
    QStringList items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

}  // namespace

// A null table leaves the page without a row to read or write, and a null host keeps the picker
// closed.
QuestionPage::QuestionPage(const QuestionPageLayout& layout, teststore::QuestionTable* table, MediaPickerHost* host,
                           QWidget* parent)
    : QGroupBox(parent), layout_(layout), table_(table), host_(host)
{
    Build();
    // Connected after Build, so the starting texts, ticks and entries set there run none of these
    // handlers.
    Wire();
}

void QuestionPage::Build()
{
    const QuestionPageLayout& l = layout_;
    setObjectName(l.page.name);
    setTitle(l.pageCaption);
    SetFrameLook(this);
    forms::Place(this, l.page.left, l.page.top, l.page.width, l.page.height);

    Label13 = Put(new forms::Label(QStringLiteral("Баллы за вопрос:"), this), l.Label13);
    Label13->setToolTip(QStringLiteral("Сколько балов получит тестируемый за этот вопрос"));
    txtBall = Put(new QLineEdit(QStringLiteral("1"), this), l.txtBall);
    txtBall->setAlignment(Qt::AlignCenter);
    txtBall->setToolTip(QStringLiteral("Сколько балов за правильный ответ"));
    if (l.txtBallMaxLength > 0)
        LimitTypedLength(txtBall, l.txtBallMaxLength);

    Label11 = Put(new forms::Label(QStringLiteral("Файл:"), this), l.Label11);
    Image2 = Put(new forms::Image(this), l.Image2);
    Image2->SetStretch(true);
    Image2->SetPicture(NoAttachmentIcon());
    Image2->setCursor(Qt::PointingHandCursor);
    Image3 = Put(new forms::Image(this), l.Image3);
    Image3->SetStretch(true);
    Image3->SetPicture(AttachmentIcon());
    Image3->setCursor(Qt::PointingHandCursor);
    Image3->hide();

    Label12 = Put(new forms::Label(l.Label12Caption, this), l.Label12);
    QFont bold = Label12->font();
    bold.setBold(true);
    Label12->setFont(bold);
    Command4 = Put(new QPushButton(QStringLiteral("<"), this), l.Command4);
    SetButtonBackColor(Command4, ButtonFace);
    txtNow = Put(new QLineEdit(QStringLiteral("1"), this), l.txtNow);
    txtNow->setAlignment(Qt::AlignCenter);
    // Read-only, because CurrentRow and the navigation read the question number back from this
    // text.
    txtNow->setReadOnly(true);
    txtNow->setToolTip(QStringLiteral("№ редактируемого вопроса"));
    Command3 = Put(new QPushButton(QStringLiteral(">"), this), l.Command3);
    SetButtonBackColor(Command3, ButtonFace);

    txtQ = Put(new MultiLineText(this), l.txtQ);
    txtQ->setFont(PageFont());
    txtQ->SetText(QStringLiteral("Вопрос 1\r\n"));

    Label14 = Put(new forms::Label(QStringLiteral("Тип вариантов ответов:"), this), l.Label14);
    Combo2 = Put(new QComboBox(this), l.Combo2);
    Combo2->addItems({QStringLiteral("Метка"), QStringLiteral("Переключатель"),
                      QStringLiteral("Метка, балы за варианты"), QStringLiteral("Переключатель, балы за варианты"),
                      QStringLiteral("Ввод с клавиатуры")});
    // Filling an empty combo box selects its first entry. With -1 no type is chosen yet, and
    // picking the first entry counts as a change that runs SwitchAnswerType.
    Combo2->setCurrentIndex(-1);

    Line1 = new forms::Line(this);
    Line1->setObjectName(l.Line1.name);
    Line1->SetLine(l.Line1.left, l.Line1.top, l.Line1.width, l.Line1.height);
    Line1->SetBorderColor(forms::Grey);

    const VariantRowLayout& r = l.rows;
    for (int i = 0; i < VariantRows; ++i) {
        const int top = r.top + r.step * i;
        RowLabel[i] = new forms::Label(QStringLiteral("№") + QString::number(i + 1), this);
        // RowName adds 1, so the first label is named Label15.
        RowLabel[i]->setObjectName(RowName("Label", i + 14));
        forms::Place(RowLabel[i], r.labelLeft, top, r.labelWidth, r.labelHeight);

        T[i] = new QLineEdit(QStringLiteral("Вариант ") + QString::number(i + 1), this);
        T[i]->setObjectName(RowName("T", i));
        T[i]->setFont(PageFont());
        forms::Place(T[i], r.textLeft, top, r.textWidth, r.textHeight);

        C[i] = new QCheckBox(this);
        C[i]->setObjectName(RowName("C", i));
        forms::Place(C[i], r.markLeft, top, r.markWidth, r.markHeight);
        C[i]->hide();

        // The option button takes the very place of the tick box, so only one of the two may be
        // visible; SwitchAnswerType sees to that.
        O[i] = new QRadioButton(this);
        O[i]->setObjectName(RowName("O", i));
        forms::Place(O[i], r.markLeft, top, r.markWidth, r.markHeight);

        B[i] = new QLineEdit(QStringLiteral("0"), this);
        B[i]->setObjectName(RowName("B", i));
        B[i]->setAlignment(Qt::AlignCenter);
        LimitTypedLength(B[i], 3);
        forms::Place(B[i], r.pointsLeft, r.pointsTop + r.pointsStep * i, r.pointsWidth, r.pointsHeight);
        B[i]->hide();

        // Three rows are open at the start, as EnableVariantRows(1) would leave them.
        const bool enabled = i < 3;
        T[i]->setEnabled(enabled);
        C[i]->setEnabled(enabled);
        O[i]->setEnabled(enabled);
    }
    C[0]->setChecked(true);
    O[0]->setChecked(true);
    O[0]->setToolTip(QStringLiteral("Правильный ответ"));

    Label47 = Put(new forms::Label(QStringLiteral("Вариант:"), this), l.Label47);
    Label47->SetBackStyle(forms::Label::Transparent);
    Label50 = Put(new forms::Label(QStringLiteral("Балы:"), this), l.Label50);
    lstVar = Put(new QListWidget(this), l.lstVar);
    lstVarBal = Put(new QListWidget(this), l.lstVarBal);
    txtVar = Put(new QLineEdit(this), l.txtVar);
    txtVarBal = Put(new QLineEdit(this), l.txtVarBal);
    Command15 = Put(new QPushButton(QStringLiteral("ДОБАВИТЬ ВАРИАНТ"), this), l.Command15);
    Command15->raise();  // it lies over the input row
    cmdVarDel = Put(new QPushButton(QStringLiteral("Х"), this), l.cmdVarDel);
    Command17 = Put(new QPushButton(QStringLiteral("ОТМЕНА"), this), l.Command17);
    Command16 = Put(new QPushButton(QStringLiteral("ДОБАВИТЬ"), this), l.Command16);
    Check1 = Put(new QCheckBox(QStringLiteral("Учитывать регистр"), this), l.Check1);
    Check1->setChecked(true);
    Check1->setToolTip(
        QStringLiteral("Если опция включена, то в ответе тестируемого важно даже заглавные буквы или строчные."));
    for (QWidget* w : std::initializer_list<QWidget*>{Label47, Label50, lstVar, lstVarBal, txtVar, txtVarBal, Check1})
        w->setFont(PageFont());
    for (QWidget* w : std::initializer_list<QWidget*>{Label47, Label50, lstVar, lstVarBal, txtVar, txtVarBal, Command15,
                                                      cmdVarDel, Command17, Command16, Check1})
        w->hide();

    framez = Put(new QGroupBox(QStringLiteral(" Выберите действие:"), this), l.framez);
    QFont frameFont = framez->font();
    // Bold is set before SetFrameLook, which measures the frame's font to place the caption line.
    // The buttons inside would inherit it, hence their plain font.
    frameFont.setBold(true);
    framez->setFont(frameFont);
    SetFrameLook(framez);
    // It lies over the question text and the number label while it offers its actions.
    framez->setAutoFillBackground(true);
    Command5 = Put(new QPushButton(QStringLiteral("Удалить файл из вопроса"), framez), l.Command5);
    Command6 = Put(new QPushButton(QStringLiteral("Редактировать путь к файлу"), framez), l.Command6);
    Command2 = Put(new QPushButton(framez), l.Command2);
    QFont plain = frameFont;
    plain.setBold(false);
    Command5->setFont(plain);
    Command6->setFont(plain);
    framez->hide();
    framez->raise();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);
}

void QuestionPage::Wire()
{
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { SwitchAnswerType(); });

    connect(Command3, &QPushButton::clicked, this, [this] { NextQuestion(); });
    connect(Command4, &QPushButton::clicked, this, [this] { PreviousQuestion(); });
    // The guards run when an arrow button takes the focus, which a mouse press can do before the
    // click is reported; the click handlers test the bounds again themselves.
    forms::OnGotFocus(Command3, [this] { GuardNextQuestion(); });
    forms::OnGotFocus(Command4, [this] { GuardPreviousQuestion(); });
    connect(Timer1, &QTimer::timeout, this, [this] { EndBoundFlash(); });

    connect(Command15, &QPushButton::clicked, this, [this] { StartAddingAnswer(); });
    connect(Command16, &QPushButton::clicked, this, [this] { AddAcceptedAnswer(); });
    connect(Command17, &QPushButton::clicked, this, [this] { CancelAddingAnswer(); });
    connect(cmdVarDel, &QPushButton::clicked, this, [this] { DeleteAcceptedAnswer(); });
    connect(lstVar, &QListWidget::currentRowChanged, this, [this] { SyncAnswerRows(lstVar, lstVarBal); });
    connect(lstVarBal, &QListWidget::currentRowChanged, this, [this] { SyncAnswerRows(lstVarBal, lstVar); });

    connect(Image2, &forms::Image::clicked, this, [this] { PickQuestionMedia(); });
    connect(Image3, &forms::Image::clicked, this, [this] { ShowMediaActions(); });
    connect(Command5, &QPushButton::clicked, this, [this] { RemoveQuestionMedia(); });
    connect(Command6, &QPushButton::clicked, this, [this] { RepickQuestionMedia(); });
    connect(Command2, &QPushButton::clicked, this, [this] { CloseMediaActions(); });

    WatchPositiveNumber(txtBall);
    RefuseCharacters(txtVar, KeySeparator);
    RefuseCharacters(txtVarBal, KeySeparator);
    for (QLineEdit* box : B)
        RefuseCharacters(box, KeySeparator);
}

// Reads the question number, counted from 1. Only whole numbers count: 3 passes, 2.5 gives
// nothing. The size is tested before the cast, because converting a double that int cannot hold is
// undefined.
std::optional<int> QuestionPage::NowNumber() const
{
    const std::optional<double> n = base::ToNumber(txtNow->text());
    if (!n || *n != std::trunc(*n) || std::abs(*n) > teststore::MaxRows + 1)
        return std::nullopt;
    return int(*n);
}

// Row of the question on screen, or -1 when the number names none. With 5 rows, numbers 1 to 5
// give rows 0 to 4, while 0 and 6 give -1. A result of 0 or more also means that table_ is set,
// which AttachMedia and RemoveQuestionMedia rely on.
int QuestionPage::CurrentRow() const
{
    const std::optional<int> n = NowNumber();
    if (!n || !table_ || *n < 1 || *n > table_->RowCount())
        return -1;
    return *n - 1;
}

// The type as the table holds it, which can differ from the choice in Combo2 until StoreQuestion
// runs.
std::optional<double> QuestionPage::StoredTypeOfQuestionOnScreen() const
{
    const int row = CurrentRow();
    if (row < 0)
        return std::nullopt;
    return base::ToNumber(table_->Get(FieldType, row));
}

// ---------------------------------------------------------------- answer types

void QuestionPage::SwitchAnswerType()
{
    const int e = Combo2->currentIndex();
    // Empty when no row is named or the type is not a number. An empty optional differs from every
    // number, so the tests below then treat the question as stored under another type.
    const std::optional<double> stored = StoredTypeOfQuestionOnScreen();
    const auto setRows = [this](bool visible) {
        for (int i = 0; i < VariantRows; ++i) {
            RowLabel[i]->setVisible(visible);
            T[i]->setVisible(visible);
        }
    };
    const auto setMarks = [this](bool checks, bool options, bool points) {
        for (int i = 0; i < VariantRows; ++i) {
            C[i]->setVisible(checks);
            O[i]->setVisible(options);
            B[i]->setVisible(points);
        }
    };

    if (e == TypedAnswerIndex) {
        // Command16 and Command17 are left out: they belong to an entry opened by
        // StartAddingAnswer, and until then Command15 covers the input boxes.
        for (QWidget* w : std::initializer_list<QWidget*>{Label47, Label50, lstVarBal, lstVar, Command15, Check1,
                                                          cmdVarDel, txtVar, txtVarBal})
            w->show();
        // Hiding the rows leaves their texts and enabled states alone, and StoreQuestion still
        // writes the texts.
        setRows(false);
        setMarks(false, false, false);
        txtBall->setEnabled(false);
        // A question that was not stored as a typed answer starts with an empty list.
        if (stored != TypedAnswerIndex + 1) {
            // The stored type decides, not the last choice in Combo2: for a question stored under
            // another type, leaving the typed answers and coming back empties the lists again.
            lstVar->clear();
            lstVarBal->clear();
        }
        return;
    }

    // Command16 and Command17 are hidden too, so an unfinished entry is closed and the next return
    // to typed answers begins at Command15.
    for (QWidget* w : std::initializer_list<QWidget*>{txtVar, txtVarBal, Label47, Label50, lstVarBal, lstVar, Command15,
                                                      Command16, Command17, Check1, cmdVarDel})
        w->hide();
    setRows(true);
    switch (e) {
        case MultipleChoiceIndex:
            setMarks(true, false, false);
            txtBall->setEnabled(true);
            break;
        case SingleChoiceIndex:
            setMarks(false, true, false);
            txtBall->setEnabled(true);
            break;
        case MultipleChoiceWeightedIndex:
        case SingleChoiceWeightedIndex:
            setMarks(false, false, true);
            txtBall->setEnabled(false);
            // A question stored under either weighted type keeps its points when the user switches
            // between the two; any other starts from 0. Stored types count from 1, hence the index
            // plus 1.
            if (stored != MultipleChoiceWeightedIndex + 1 && stored != SingleChoiceWeightedIndex + 1) {
                for (QLineEdit* box : B)
                    box->setText(QStringLiteral("0"));
            }
            break;
        default:
            // No type chosen (a stored type that could not be read): the texts alone.
            setMarks(false, false, false);
            txtBall->setEnabled(true);
            break;
    }
}

// Opens the first k + 2 rows: k = 0 gives two, k = 1 gives three. A k outside 0 to 4 changes
// nothing. Closed rows keep their texts and marks, and StoreQuestion still reads them.
void QuestionPage::EnableVariantRows(int k)
{
    if (k < 0 || k > 4)
        return;
    const int enabledRows = k + 2;
    for (int i = 0; i < VariantRows; ++i) {
        const bool enabled = i < enabledRows;
        T[i]->setEnabled(enabled);
        O[i]->setEnabled(enabled);
        C[i]->setEnabled(enabled);
        B[i]->setEnabled(enabled);
    }
}

// ---------------------------------------------------------------- store and show

AnswerControls QuestionPage::ReadAnswerControls() const
{
    AnswerControls page;
    page.typeIndex = Combo2->currentIndex();
    for (int i = 0; i < VariantRows; ++i) {
        page.ticked[i] = C[i]->isChecked();
        // chosenRow counts from 1, as OptionFromKey does: the third option gives 3.
        if (O[i]->isChecked())
            page.chosenRow = i + 1;
        page.points[i] = B[i]->text();
    }
    page.questionPoints = txtBall->text();
    page.caseMatters = Check1->isChecked();
    // Both lists are read in row order, so equal positions pair an answer with its points. This
    // holds only while the lists are changed in step.
    page.answers = Items(lstVar);
    page.answerPoints = Items(lstVarBal);
    return page;
}

// Writes the controls into the given row, which need not be the one txtNow names: the navigation
// has already moved the number on. The attachment is not written here, since AttachMedia and
// RemoveQuestionMedia change it in the table at once.
void QuestionPage::StoreQuestion(int row, StoreMode mode)
{
    // A question whose row was trimmed away has nowhere to go.
    if (!table_ || row < 0 || row >= table_->RowCount())
        return;
    table_->Set(FieldText, row, txtQ->Text());
    for (int i = 0; i < VariantRows; ++i)
        table_->Set(FieldV1 + i, row, T[i]->text());
    const AnswerControls page = ReadAnswerControls();
    if (const std::optional<StoredAnswer> stored = BuildStoredAnswer(page, mode)) {
        table_->Set(FieldKey, row, stored->key);
        table_->Set(FieldType, row, stored->type);
        table_->Set(FieldPoints, row, stored->points);
    } else {
        // No type could be read for this question: its key and type stay as they were.
        table_->Set(FieldPoints, row, page.questionPoints);
    }
}

// Fills the controls from a row. txtNow must already name that row, because SwitchAnswerType, run
// by a change of Combo2, looks up the stored type through it.
void QuestionPage::ShowRow(int row, bool emptyAnswerLists)
{
    if (!table_ || row < 0 || row >= table_->RowCount())
        return;
    txtQ->SetText(table_->Get(FieldText, row));
    for (int i = 0; i < VariantRows; ++i)
        T[i]->setText(table_->Get(FieldV1 + i, row));
    txtBall->setText(table_->Get(FieldPoints, row));
    const int typeIndex = AnswerTypeIndexOf(table_->Get(FieldType, row)).value_or(-1);
    if (typeIndex < 0 && Combo2->currentIndex() < 0)
        SwitchAnswerType();  // no selection change, yet the page must show no marks of a type
    // Signals only a real change, so going between two questions of one type skips
    // SwitchAnswerType and the lists need their own clearing below. It must come before the key is
    // spread over the controls, since SwitchAnswerType may empty the lists and reset the points.
    Combo2->setCurrentIndex(typeIndex);
    if (emptyAnswerLists) {
        lstVar->clear();
        lstVarBal->clear();
    }

    const QString key = table_->Get(FieldKey, row);
    switch (Combo2->currentIndex()) {
        case MultipleChoiceIndex: {
            const RowFlags ticked = TicksFromKey(key);
            for (int i = 0; i < VariantRows; ++i)
                C[i]->setChecked(ticked[i]);
            break;
        }
        case SingleChoiceIndex:
            // A key that names no row leaves the option chosen before.
            if (const std::optional<int> chosen = OptionFromKey(key))
                O[*chosen - 1]->setChecked(true);
            break;
        case MultipleChoiceWeightedIndex:
        case SingleChoiceWeightedIndex: {
            const RowTexts points = WeightedPointsFromKey(key);
            for (int i = 0; i < VariantRows; ++i)
                B[i]->setText(points[i]);
            break;
        }
        case TypedAnswerIndex: {
            const TypedAnswerList list = TypedAnswerFromKey(key);
            // A key that says nothing about case leaves the tick as it was.
            if (list.caseMatters)
                Check1->setChecked(*list.caseMatters);
            // addItems appends, which is why ShowQuestion has the lists emptied first.
            lstVar->addItems(list.answers);
            lstVarBal->addItems(list.points);
            break;
        }
        default:
            break;
    }
    const QString media = table_->Get(FieldMedia, row);
    // An empty reference is no attachment either: the saves skip it.
    SetMediaIcons(media != u"0" && !media.isEmpty());
}

void QuestionPage::ShowQuestion(int row)
{
    if (!table_ || row < 0 || row >= table_->RowCount())
        return;
    ShowRow(row, true);
    // This also takes the focus off the arrow button, so the next mouse press there can give it
    // the focus anew and run its guard.
    txtQ->setFocus();
}

// Shows the row that txtNow names without moving the focus or asking for empty lists. With no such
// row ShowRow gets -1 and does nothing.
void QuestionPage::ShowLoadedQuestion()
{
    ShowRow(CurrentRow(), false);
}

void QuestionPage::SetMediaIcons(bool hasMedia)
{
    // Exactly one icon is shown, and with it the action on offer: Image2 opens the picker, Image3
    // the frame of actions.
    Image2->setVisible(!hasMedia);
    Image3->setVisible(hasMedia);
}

// ---------------------------------------------------------------- navigation

void QuestionPage::NextQuestion()
{
    const std::optional<int> n = NowNumber();
    if (!n || !table_ || *n < 1 || *n >= table_->RowCount())
        return;
    // The number moves first so that SwitchAnswerType finds the new question's stored type. From
    // question 2, txtNow becomes 3, row 1 is stored and row 2 is shown.
    txtNow->setText(QString::number(*n + 1));
    StoreQuestion(*n - 1);
    ShowQuestion(*n);
}

void QuestionPage::PreviousQuestion()
{
    const std::optional<int> n = NowNumber();
    if (!n || !table_ || *n <= 1 || table_->RowCount() == 0)
        return;
    // From a number beyond a trimmed table the way back leads to its last question.
    const int target = std::min(*n - 1, table_->RowCount());
    // With number 8 and a table trimmed to 5 rows, target is min(7, 5) = 5: StoreQuestion(7) finds
    // no row and returns, and row 4 is shown.
    txtNow->setText(QString::number(target));
    StoreQuestion(*n - 1);
    ShowQuestion(target - 1);
}

// On the last question, say 5 of 5, or with an unreadable number, the button turns red for a
// moment and the focus returns to the question text.
void QuestionPage::GuardNextQuestion()
{
    const std::optional<int> n = NowNumber();
    if (n && table_ && *n >= 1 && *n < table_->RowCount())
        return;
    SetButtonBackColor(Command3, forms::Red);
    Timer1->start();
    txtQ->setFocus();
}

// Number 1, an unreadable number or an empty table turns Command4 red. A number beyond a table
// with rows passes, since PreviousQuestion can lead back from there.
void QuestionPage::GuardPreviousQuestion()
{
    const std::optional<int> n = NowNumber();
    if (n && table_ && *n > 1 && table_->RowCount() > 0)
        return;
    SetButtonBackColor(Command4, forms::Red);
    Timer1->start();
    txtQ->setFocus();
}

// One timer serves both arrows, so both get their face back, whichever turned red.
void QuestionPage::EndBoundFlash()
{
    SetButtonBackColor(Command3, ButtonFace);
    SetButtonBackColor(Command4, ButtonFace);
    Timer1->stop();
}

// ---------------------------------------------------------------- typed answers

void QuestionPage::StartAddingAnswer()
{
    Command15->hide();
    Command16->show();
    Command17->show();
}

void QuestionPage::AddAcceptedAnswer()
{
    // A text of blanks is an answer too; nothing is trimmed.
    if (txtVar->text().isEmpty() || !base::IsNumeric(txtVarBal->text())) {
        // The entry stays open with both texts, so the user can correct it.
        forms::MsgBox(QStringLiteral("Не введен вариант или балы. Или же в поле балы находится текст."));
        return;
    }
    lstVar->addItem(txtVar->text());
    lstVarBal->addItem(txtVarBal->text());
    txtVar->clear();
    txtVarBal->clear();
    Command15->show();
    Command16->hide();
    Command17->hide();
}

// Closes the entry without adding. The typed texts stay in the covered boxes and are there again
// at the next StartAddingAnswer.
void QuestionPage::CancelAddingAnswer()
{
    Command15->show();
    Command16->hide();
    Command17->hide();
}

void QuestionPage::DeleteAcceptedAnswer()
{
    if (lstVar->count() == 0) {
        forms::MsgBox(QStringLiteral("Вариантов ответа нет."));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Вы уверены, что хотите удалить вариант ответа?"), forms::YesNo,
                      QStringLiteral("Удаление варианта")) != forms::Yes)
        return;
    // Both lists are on the same row; with none chosen there is nothing to remove.
    const int row = lstVar->currentRow();
    if (row < 0)
        return;
    // Taking out the current row moves the list's choice; unblocked, SyncAnswerRows would carry
    // that to the other list halfway through the removal. takeItem hands the item over to the
    // caller, hence the delete.
    const QSignalBlocker blockAnswers(lstVar);
    const QSignalBlocker blockPoints(lstVarBal);
    delete lstVar->takeItem(row);
    delete lstVarBal->takeItem(row);
    lstVar->setCurrentRow(-1);
    lstVarBal->setCurrentRow(-1);
}

// Brings the other list to the same row. Choosing row 2 in lstVar sets row 2 in lstVarBal, whose
// signal calls back with the lists swapped; the rows then agree and the exchange ends. A row of -1
// is not passed on.
void QuestionPage::SyncAnswerRows(QListWidget* clicked, QListWidget* other)
{
    const int row = clicked->currentRow();
    if (row >= 0 && row < other->count() && other->currentRow() != row)
        other->setCurrentRow(row);
}

// ---------------------------------------------------------------- attachments

void QuestionPage::OpenPicker()
{
    if (!host_)
        return;
    // The picker delivers through host_, so the target is set before exec, which returns only when
    // the dialog is closed.
    frmFiles picker(host_, window());
    picker.SetPickerTarget(layout_.pickerTarget);
    picker.exec();
}

void QuestionPage::PickQuestionMedia()
{
    OpenPicker();
}

void QuestionPage::ShowMediaActions()
{
    framez->show();
    framez->raise();
}

void QuestionPage::HideMediaActions()
{
    // A frame hidden with the focus inside passes it on to the next control of the
    // window, which may have a focus handler of its own (the wizard's "Назад" warns):
    // the question text takes it instead.
    if (framez->isAncestorOf(QApplication::focusWidget()))
        txtQ->setFocus();
    framez->hide();
}

void QuestionPage::RemoveQuestionMedia()
{
    // The reference leaves the table at once. The entry in picked_ stays, but PickedMediaRows no
    // longer finds it matching.
    const int row = CurrentRow();
    if (row >= 0)
        table_->Set(FieldMedia, row, QStringLiteral("0"));
    SetMediaIcons(false);
    HideMediaActions();
}

// The frame closes before the modal picker opens. The old reference stays in the table until
// AttachMedia replaces it.
void QuestionPage::RepickQuestionMedia()
{
    HideMediaActions();
    OpenPicker();
}

void QuestionPage::CloseMediaActions()
{
    HideMediaActions();
}

// Stores the path for the question on screen and remembers it under its row for PickedMediaRows. A
// second pick for the same row replaces the first.
void QuestionPage::AttachMedia(const QString& path)
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    table_->Set(FieldMedia, row, path);
    picked_.insert(row, path);
    SetMediaIcons(true);
}

// Gives the rows whose reference is still the path picked for them. If row 2 got a path and its
// attachment was then removed, the table holds 0 there and row 2 is left out.
QSet<int> QuestionPage::PickedMediaRows() const
{
    // A row since removed ("0"), trimmed away or filled anew holds another reference
    // than its pick.
    QSet<int> rows;
    for (auto it = picked_.cbegin(); it != picked_.cend(); ++it) {
        if (table_->Get(FieldMedia, it.key()) == it.value())
            rows.insert(it.key());
    }
    return rows;
}

}  // namespace editor
