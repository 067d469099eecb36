#include <QApplication>

#include "forms/Fonts.h"
#include "forms/InstalledToolkit.h"
#include "forms/MsgBox.h"
#include "run/frmMain.h"

int main(int argc, char** argv)
{
    forms::UseInstalledToolkit();
    QApplication app(argc, argv);
    forms::UseWindowFonts();
    // The program ends only through its own exits, never because a window went away.
    app.setQuitOnLastWindowClosed(false);
    forms::SetProgramTitle(QStringLiteral("Zorvin v1.6"));

    run::frmMain window(QCoreApplication::applicationDirPath(), nullptr, run::frmMain::ControlsBuild::AfterFirstWindow);
    window.Load();
    return app.exec();
}
