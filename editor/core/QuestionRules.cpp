/*
 * Translates between the controls of the question page and the key, type and points texts of a
 * stored question. On the way out, BuildStoredAnswer picks the key and points builders by answer
 * type. On the way back, AnswerTypeIndexOf gives the list entry and a FromKey function reads the
 * key. The two directions must agree on the key format, so a change to a builder needs the same
 * change in its reader.
 */
#include "editor/core/QuestionRules.h"

#include "base/Numbers.h"
#include "teststore/QuestionTable.h"

#include <algorithm>

namespace editor {

using base::NumberOr0;
using base::NumberText;
using base::ToNumber;

std::optional<int> AnswerTypeIndexOf(const QString& storedType)
{
    const std::optional<double> n = ToNumber(storedType);
    if (!n)
        return std::nullopt;
    // The comparison is with the whole number, so 2.5 or 6 matches no entry.
    for (int index = 0; index < AnswerTypeCount; ++index) {
        if (*n == index + 1)
            return index;
    }
    return std::nullopt;
}

QString AnswerTypeText(int index)
{
    // The index is not checked here; BuildStoredAnswer calls this only after its switch has turned
    // unknown entries away.
    return QString::number(index + 1);
}

QString MultipleChoiceKey(const RowFlags& ticked)
{
    QString key;
    // Rows 1 and 3 ticked give "13". TicksFromKey reads it one character at a time, which works
    // only while row numbers have a single digit.
    for (int n = 1; n <= VariantRows; ++n) {
        if (ticked[n - 1])
            key += QString::number(n);
    }
    return key;
}

QString SingleChoiceKey(int chosenRow)
{
    return chosenRow >= 1 && chosenRow <= VariantRows ? QString::number(chosenRow) : QString();
}

QString WeightedKey(const RowTexts& points)
{
    QString key;
    for (const QString& text : points)
        key += text + u'~';
    return key;
}

QString TypedAnswerKey(bool caseMatters, const QStringList& answers, const QStringList& points)
{
    QString key = caseMatters ? QStringLiteral("1~") : QStringLiteral("0~");
    // The answers set the number of pairs. Answers "да" and "нет" with points 2 and 1, case
    // mattering, give "1~да~2~нет~1~".
    for (qsizetype i = 0; i < answers.size(); ++i)
        key += answers.at(i) + u'~' + teststore::Item(points, i) + u'~';
    return key;
}

QString WeightedSumPoints(const RowTexts& points)
{
    double sum = 0;
    for (const QString& text : points) {
        const double v = NumberOr0(text);
        // Negative points are left out rather than subtracted: 3, -1 and 2 sum to 5.
        if (v > 0)
            sum += v;
    }
    return NumberText(sum);
}

QString WeightedMaxPoints(const RowTexts& points)
{
    // The last box that no other box exceeds: of equal largest values the later wins.
    int winner = 0;
    for (int n = 1; n < VariantRows; ++n) {
        if (NumberOr0(points[n]) >= NumberOr0(points[winner]))
            winner = n;
    }
    const QString& text = points[winner];
    // A box without a number competes as 0 and can win over negative ones, hence the check before
    // its text is used.
    return ToNumber(text) ? text : QStringLiteral("0");
}

QString TypedAnswerPoints(const QStringList& points)
{
    double most = 0;
    for (const QString& text : points)
        most = std::max(most, NumberOr0(text));
    return NumberText(most);
}

std::optional<StoredAnswer> BuildStoredAnswer(const AnswerControls& page, StoreMode mode)
{
    StoredAnswer stored;
    // Stands for the two unweighted types; the other cases overwrite it with points worked out
    // from the variants or answers.
    stored.points = page.questionPoints;
    switch (page.typeIndex) {
        case MultipleChoiceIndex:
            stored.key = MultipleChoiceKey(page.ticked);
            break;
        case SingleChoiceIndex:
            stored.key = SingleChoiceKey(page.chosenRow);
            break;
        case MultipleChoiceWeightedIndex:
            stored.key = WeightedKey(page.points);
            // With points 3, 2 and four zeros, paging stores "5" and a save stores "3".
            stored.points =
                mode == StoreMode::Navigation ? WeightedSumPoints(page.points) : WeightedMaxPoints(page.points);
            break;
        case SingleChoiceWeightedIndex:
            stored.key = WeightedKey(page.points);
            stored.points = WeightedMaxPoints(page.points);
            break;
        case TypedAnswerIndex:
            stored.key = TypedAnswerKey(page.caseMatters, page.answers, page.answerPoints);
            stored.points = TypedAnswerPoints(page.answerPoints);
            break;
        default:
            return std::nullopt;
    }
    stored.type = AnswerTypeText(page.typeIndex);
    return stored;
}

RowFlags TicksFromKey(const QString& key)
{
    RowFlags ticked{};
    for (const QChar c : key) {
        // The bounds keep the index within 0 to 5 and have to follow VariantRows if it changes. A
        // repeated digit just ticks its row again.
        if (c >= u'1' && c <= u'6')
            ticked[c.unicode() - u'1'] = true;
    }
    return ticked;
}

std::optional<int> OptionFromKey(const QString& key)
{
    const std::optional<double> k = ToNumber(key);
    if (!k)
        return std::nullopt;
    // The key counts as one number, so "13" chooses nothing here, while TicksFromKey would tick
    // rows 1 and 3.
    for (int n = 1; n <= VariantRows; ++n) {
        if (*k == n)
            return n;
    }
    return std::nullopt;
}

RowTexts WeightedPointsFromKey(const QString& key)
{
    RowTexts points;
    // Filled first so that a short key leaves "0" in the remaining boxes; fields past the sixth
    // are ignored.
    points.fill(QStringLiteral("0"));
    const QStringList fields = KeyFields(key);
    for (int k = 0; k < VariantRows && k < fields.size(); ++k)
        points[k] = fields.at(k);
    return points;
}

TypedAnswerList TypedAnswerFromKey(const QString& key)
{
    TypedAnswerList list;
    const QStringList fields = KeyFields(key);
    if (fields.isEmpty())
        return list;
    if (fields.at(0) == u"1")
        list.caseMatters = true;
    else if (fields.at(0) == u"0")
        list.caseMatters = false;
    // Field 0 is the case flag, so answers sit at odd positions with their points right after.
    // Both lists grow together, which keeps them equally long even when the last points are
    // absent.
    for (qsizetype i = 1; i < fields.size(); i += 2) {
        list.answers << fields.at(i);
        list.points << teststore::Item(fields, i + 1);
    }
    return list;
}

}  // namespace editor
