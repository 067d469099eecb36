/*
 * Sets up one QApplication, the built modules and the program title, then returns the test
 * runner's result as exit code.
 */
#include <QApplication>

#include "forms/MsgBox.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/TestClasses.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::UseBuiltModules();
    forms::SetProgramTitle(QStringLiteral("ZorvinEditor"));
    return testsupport::RunTestClasses(argc, argv);
}
