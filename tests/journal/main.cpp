/*
 * Runs the test classes under one QApplication and returns their result.
 */
#include <QApplication>

#include "tests/support/BuiltModules.h"
#include "tests/support/TestClasses.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::UseBuiltModules();
    return testsupport::RunTestClasses(argc, argv);
}
