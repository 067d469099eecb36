#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

#include "run/core/Scoring.h"
#include "run/core/Shuffle.h"
#include "teststore/QuestionTable.h"

// The cases the runner's tests build, with or without a window.
namespace runtest {

// A settings line: the defaults of a new test with three variants, changed by field.
QStringList Settings(std::initializer_list<std::pair<int, QString>> changes = {});

// A question with "Вариант 1" .. "Вариант 6".
teststore::QuestionRecord Question(const QString& text, const QString& type, const QString& key, const QString& points,
                                   const QString& media = QStringLiteral("0"));

// The shuffle's draws, one after the other.
run::DrawRow Scripted(std::vector<int> draws);

// The marks of the variants whose digits are given ("135").
run::Marks MarksOf(const QString& digits);

}  // namespace runtest
