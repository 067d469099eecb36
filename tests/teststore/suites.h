/*
 * Collects test suites: constructing a Register<T> adds a factory, and whoever calls the factory
 * owns the new object.
 */
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace teststore_tests {

using Factory = std::function<QObject *()>;
std::vector<Factory> &Suites();

template <typename T>
struct Register {
    Register() { Suites().push_back([] { return new T; }); }
};

} // namespace teststore_tests
