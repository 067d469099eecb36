/*
 * Runs the registered suites one after another under a single application object and merges their
 * results, so one failed suite makes the exit code nonzero.
 */
#include <QCoreApplication>
#include <QTest>

#include "tests/teststore/suites.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    for (auto &make : teststore_tests::Suites()) {
        std::unique_ptr<QObject> suite(make());
        status |= QTest::qExec(suite.get(), argc, argv);
    }
    return status;
}

std::vector<teststore_tests::Factory> &teststore_tests::Suites()
{
    // Created on the first call, so registrations made before main() find it ready in whatever
    // order they run.
    static std::vector<Factory> suites;
    return suites;
}
