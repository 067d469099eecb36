#include <QApplication>
#include <QTest>
#include <memory>

#include "forms/MsgBox.h"
#include "tests/run/RunFixture.h"

// Several test classes in one executable: each runs in turn, any failure fails all.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    forms::SetProgramTitle(QStringLiteral("Zorvin v1.6"));
    int failed = 0;
    for (const auto& make : RunTestClasses()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
