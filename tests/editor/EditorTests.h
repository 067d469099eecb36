/*
 * Keeps a list of factories that test files add to during static initialisation, so test objects
 * can be created without naming their classes here.
 */
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test file registers its class here with ZORVIN_EDITOR_TEST.
using EditorTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<EditorTestFactory>& EditorTestClasses();

struct EditorTestRegistration {
    explicit EditorTestRegistration(EditorTestFactory factory) { EditorTestClasses().push_back(std::move(factory)); }
};

#define ZORVIN_EDITOR_TEST(Class) \
    static const EditorTestRegistration registration##Class([] { return std::make_unique<Class>(); });
