#include <QApplication>
#include <QTest>
#include <memory>

#include "tests/journal/JournalTests.h"

// Several test classes in one executable: each runs in turn, any failure fails all.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto &make : JournalTestClasses()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}

std::vector<JournalTestFactory> &JournalTestClasses()
{
    static std::vector<JournalTestFactory> classes;
    return classes;
}
