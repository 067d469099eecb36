/*
 * Answers each message box request either through an installed handler or with a modal Qt box.
 * MsgBox settles the title first, so both routes get the same resolved call. The title and the
 * handler are process-wide state, held in function-local statics that are built on first use.
 */
#include "forms/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace forms {

namespace {

QString& StoredProgramTitle()
{
    static QString title;
    return title;
}

MsgBoxHandler& Handler()
{
    static MsgBoxHandler handler;
    return handler;
}

QMessageBox::Icon IconOf(int style)
{
    // The icon is a whole field, not separate bits: Exclamation (48) equals Critical + Question.
    // YesNo + Question is 36, which masks to 32 here and to 4 for the buttons.
    switch (style & MsgBoxIconMask) {
        case Critical:
            return QMessageBox::Critical;
        case Question:
            return QMessageBox::Question;
        case Exclamation:
            return QMessageBox::Warning;
        case Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int ShowRealBox(const MsgBoxCall& call)
{
    QMessageBox box(IconOf(call.style), call.title, call.prompt, QMessageBox::NoButton, QApplication::activeWindow());
    // Prompts carry file paths and names typed by users: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    if ((call.style & MsgBoxButtonsMask) == YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        // Escape or closing the window counts as the escape button, so it gives No.
        return box.clickedButton() == yes ? Yes : No;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Ok;
}

}  // namespace

void SetProgramTitle(const QString& title)
{
    StoredProgramTitle() = title;
}

QString ProgramTitle()
{
    return StoredProgramTitle();
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const MsgBoxCall call{prompt, style, title.isEmpty() ? ProgramTitle() : title};
    // A copy, so a handler may replace itself while it runs.
    if (const MsgBoxHandler handler = Handler())
        return handler(call);
    return ShowRealBox(call);
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler)
{
    // Moving out leaves the stored handler unspecified, so the assignment below must follow, even
    // for an empty one.
    MsgBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace forms
