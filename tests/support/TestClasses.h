#pragma once

// The test classes of one test program. Each test file registers its class with
// ZORVIN_TEST(Class); ctest runs the program once per class, naming it as the first
// argument, so that one class runs alone and QtTest's own options (a function, a data
// row, -o, -v2) follow the name.

#include <QByteArray>
#include <QObject>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

struct TestClass {
    QByteArray name;
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<TestClass>& TestClasses()
{
    static std::vector<TestClass> classes;
    return classes;
}

struct TestClassRegistration {
    TestClassRegistration(const char* name, std::function<std::unique_ptr<QObject>()> make)
    {
        TestClasses().push_back({name, std::move(make)});
    }
};

// `program Class [QtTest options]` runs one class; `program` alone runs them all in turn
// (any failure fails the run); `program -classes` lists them.
inline int RunTestClasses(int argc, char** argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == "-classes") {
        for (const TestClass& c : TestClasses())
            std::printf("%s\n", c.name.constData());
        return 0;
    }
    if (argc >= 2 && argv[1][0] != '-') {
        for (const TestClass& c : TestClasses()) {
            if (c.name != argv[1])
                continue;
            std::vector<char*> args(argv, argv + argc);
            args.erase(args.begin() + 1);
            const std::unique_ptr<QObject> test = c.make();
            return QTest::qExec(test.get(), int(args.size()), args.data());
        }
        std::fprintf(stderr, "No test class %s here; %s -classes lists them.\n", argv[1], argv[0]);
        return 1;
    }
    int failed = 0;
    for (const TestClass& c : TestClasses()) {
        const std::unique_ptr<QObject> test = c.make();
        failed += QTest::qExec(test.get(), argc, argv) != 0;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace testsupport

// At file level, after the class; the build finds the class name here for its ctest entry.
#define ZORVIN_TEST(Class)                                               \
    static const testsupport::TestClassRegistration registration##Class( \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
