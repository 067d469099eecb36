#include <QApplication>
#include <QTimer>

#include "editor/frmMain.h"
#include "editor/frmMenu.h"
#include "forms/Fonts.h"
#include "forms/MsgBox.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    forms::UseWindowFonts();
    // The program ends only through "ВЫХОД" or a failed load, never because a window went away.
    app.setQuitOnLastWindowClosed(false);
    forms::SetProgramTitle(QStringLiteral("ZorvinEditor"));

    editor::frmMenu menu(QCoreApplication::applicationDirPath());
    // The editor window starts hidden behind the menu. The menu comes first, and the
    // editor window is built as soon as the menu is up, before the author can ask for it.
    menu.ShowMenu();
    QTimer::singleShot(0, &menu, [&menu] { menu.EditorWindow()->HideEditorAtStart(); });
    return app.exec();
}
