// The main of a test program whose classes need no window: Qt Core alone.
#include <QCoreApplication>

#include "tests/support/TestClasses.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return testsupport::RunTestClasses(argc, argv);
}
