#include <QApplication>

#include "editor/frmMenu.h"
#include "forms/Fonts.h"
#include "forms/InstalledToolkit.h"
#include "forms/MsgBox.h"

int main(int argc, char** argv)
{
    forms::UseInstalledToolkit();
    QApplication app(argc, argv);
    forms::UseWindowFonts();
    // The program ends only through "ВЫХОД" or a failed load, never because a window went away.
    app.setQuitOnLastWindowClosed(false);
    forms::SetProgramTitle(QStringLiteral("ZorvinEditor"));

    editor::frmMenu menu(QCoreApplication::applicationDirPath());
    menu.ShowMenuAtStart();
    return app.exec();
}
