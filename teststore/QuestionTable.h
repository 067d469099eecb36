#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace teststore {

// An item read beyond a list's end (or before its start) is the empty text.
inline QString Item(const QStringList& list, qsizetype i)
{
    return i >= 0 && i < list.size() ? list.at(i) : QString();
}

// The eleven values of one question, in file order.
enum QuestionField {
    FieldText = 0,  // lstQ
    FieldV1,        // lstV1 .. lstV6 are FieldV1 + 0 .. 5
    FieldV2,
    FieldV3,
    FieldV4,
    FieldV5,
    FieldV6,
    FieldKey,     // lstTrue: the answer key
    FieldType,    // lstType: "1" to "5"
    FieldMedia,   // lstPict: "0" or the full path of the picked file
    FieldPoints,  // lstBall
    QuestionFieldCount
};

// Row numbers and counts of the lists are signed 16-bit numbers.
inline constexpr int MaxRows = 32767;

struct QuestionRecord {
    std::array<QString, QuestionFieldCount> values;

    QString& operator[](int field) { return values[field]; }
    const QString& operator[](int field) const { return values[field]; }
    bool operator==(const QuestionRecord&) const = default;
};

// A new question: "Вопрос " + its 1-based number, "Вариант 1".."Вариант 6", key "1",
// type "2" (one right variant), no attachment, 1 point.
QuestionRecord NewQuestionDefaults(int number);

// The eleven parallel lists of a test's questions, one row per question. Rows are
// added and removed only as a whole, so the lists can never fall out of step.
class QuestionTable {
public:
    int RowCount() const { return int(m_lists[0].size()); }
    bool IsEmpty() const { return m_lists[0].isEmpty(); }

    // One value; a row outside the table reads as empty, and writing there does nothing.
    QString Get(int field, int row) const { return Item(m_lists[field], row); }
    bool Set(int field, int row, const QString& value);

    const QStringList& List(int field) const { return m_lists[field]; }
    const QStringList& lstQ() const { return m_lists[FieldText]; }
    const QStringList& lstV(int variant) const { return m_lists[FieldV1 + variant - 1]; }  // 1 to 6
    const QStringList& lstTrue() const { return m_lists[FieldKey]; }
    const QStringList& lstType() const { return m_lists[FieldType]; }
    const QStringList& lstPict() const { return m_lists[FieldMedia]; }
    const QStringList& lstBall() const { return m_lists[FieldPoints]; }

    QuestionRecord Row(int row) const;
    bool SetRow(int row, const QuestionRecord& record);
    void AppendRow(const QuestionRecord& record);
    // The values are moved in; `record` is left with empty values.
    void AppendRow(QuestionRecord&& record);
    bool InsertRow(int row, const QuestionRecord& record);
    bool RemoveRow(int row);
    // Moves one row to the end (the shuffle's step).
    bool MoveRowToEnd(int row);
    // Puts every row into a new place at once: new row i is the old row order[i]. The
    // values are moved, not copied. False, and nothing changed, when `order` does not
    // name every row exactly once.
    bool Reorder(const std::vector<int>& order);
    // Grows with NewQuestionDefaults (numbered by position) or trims from the end.
    void Resize(int rows);
    void Clear();
    void Reserve(int rows);

    bool operator==(const QuestionTable&) const = default;

private:
    std::array<QStringList, QuestionFieldCount> m_lists;
};

}  // namespace teststore
