/*
 * Gathers factories for the journal test classes in one shared list: each use of the macro defines
 * a static object whose constructor adds a factory during static initialisation.
 */
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test file registers its class here with ZORVIN_JOURNAL_TEST.
using JournalTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<JournalTestFactory> &JournalTestClasses();

struct JournalTestRegistration {
    explicit JournalTestRegistration(JournalTestFactory factory) { JournalTestClasses().push_back(std::move(factory)); }
};

#define ZORVIN_JOURNAL_TEST(Class) \
    static const JournalTestRegistration registration##Class([] { return std::make_unique<Class>(); });
