#pragma once

#include <QString>
#include <functional>

namespace forms {

// The style of a message box: one button set plus one icon, added together.
enum MsgBoxStyle : int {
    OkOnly = 0,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};

// Results.
enum MsgBoxResult : int {
    Ok = 1,
    Yes = 6,
    No = 7,
};

inline constexpr int MsgBoxButtonsMask = 0x0F;
inline constexpr int MsgBoxIconMask = 0x70;

struct MsgBoxCall {
    QString prompt;
    int style = OkOnly;
    QString title;  // already resolved: never empty when a program title is set
};

// The title of boxes that have none of their own ("ZorvinEditor", "Zorvin v1.6").
void SetProgramTitle(const QString& title);
QString ProgramTitle();

// The one way to show a message box: modal, returns Ok, Yes or No. An empty title
// gives the program title.
int MsgBox(const QString& prompt, int style = OkOnly, const QString& title = QString());

// Test seam: while a handler is set it answers every box instead of a real one.
// An empty function restores the real box. Returns the handler that was set before.
using MsgBoxHandler = std::function<int(const MsgBoxCall&)>;
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);

}  // namespace forms
