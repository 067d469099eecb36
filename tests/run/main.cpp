/*
 * Runs the test classes under one QApplication that outlives their windows, and exits with the
 * runner's result.
 */
#include <QApplication>

#include "forms/MsgBox.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/TestClasses.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::UseBuiltModules();
    app.setQuitOnLastWindowClosed(false);
    forms::SetProgramTitle(QStringLiteral("Zorvin v1.6"));
    return testsupport::RunTestClasses(argc, argv);
}
