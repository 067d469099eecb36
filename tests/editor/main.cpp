#include <QApplication>
#include <QTest>
#include <memory>

#include "forms/MsgBox.h"
#include "tests/editor/EditorTests.h"

// Several test classes in one executable: each runs in turn, any failure fails all.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    forms::SetProgramTitle(QStringLiteral("ZorvinEditor"));
    int failed = 0;
    for (const auto& make : EditorTestClasses()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}

std::vector<EditorTestFactory>& EditorTestClasses()
{
    static std::vector<EditorTestFactory> classes;
    return classes;
}
