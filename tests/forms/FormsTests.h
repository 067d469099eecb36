/*
 * Collects one factory per test class before main, so a test object is built only when its factory
 * is called.
 */
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test file registers its class here with ZORVIN_FORMS_TEST.
using FormsTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<FormsTestFactory>& FormsTestClasses();

struct FormsTestRegistration {
    explicit FormsTestRegistration(FormsTestFactory factory) { FormsTestClasses().push_back(std::move(factory)); }
};

// Pastes Class into a variable name, so it must be a plain, unqualified name.
#define ZORVIN_FORMS_TEST(Class) \
    static const FormsTestRegistration registration##Class([] { return std::make_unique<Class>(); });
