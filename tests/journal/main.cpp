#include <QApplication>

#include "tests/support/TestClasses.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return testsupport::RunTestClasses(argc, argv);
}
