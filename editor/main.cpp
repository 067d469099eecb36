#include <QApplication>

#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "forms/MsgBox.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program ends only through "ВЫХОД" or a failed load, never because a window went away.
    app.setQuitOnLastWindowClosed(false);
    forms::SetProgramTitle(QStringLiteral("ZorvinEditor"));

    editor::frmMenu menu(QCoreApplication::applicationDirPath());
    // The first window is the editor window; its load shows the menu and hides itself.
    menu.EditorWindow()->HideEditorAtStart();
    return app.exec();
}
