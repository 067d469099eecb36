#include "teststore/QuestionTable.h"

#include <cstring>
#include <memory>
#include <utility>

namespace teststore {

QuestionRecord NewQuestionDefaults(int number)
{
    QuestionRecord r;
    r[FieldText] = QStringLiteral("Вопрос ") + QString::number(number);
    // v runs from 0 to 5, so the last pass fills FieldV6 with the text numbered 6.
    for (int v = 0; v < 6; ++v)
        r[FieldV1 + v] = QStringLiteral("Вариант ") + QString::number(v + 1);
    r[FieldKey] = QStringLiteral("1");
    r[FieldType] = QStringLiteral("2");
    r[FieldMedia] = QStringLiteral("0");
    r[FieldPoints] = QStringLiteral("1");
    return r;
}

bool QuestionTable::Set(int field, int row, const QString& value)
{
    if (field < 0 || field >= QuestionFieldCount || row < 0 || row >= RowCount())
        return false;
    m_lists[field][row] = value;
    return true;
}

QuestionRecord QuestionTable::Row(int row) const
{
    QuestionRecord r;
    // Get returns empty text outside the table, so a bad row gives a record of empty strings, not
    // a failure.
    for (int f = 0; f < QuestionFieldCount; ++f)
        r[f] = Get(f, row);
    return r;
}

bool QuestionTable::SetRow(int row, const QuestionRecord& record)
{
    if (row < 0 || row >= RowCount())
        return false;
    for (int f = 0; f < QuestionFieldCount; ++f)
        m_lists[f][row] = record[f];
    return true;
}

void QuestionTable::AppendRow(const QuestionRecord& record)
{
    for (int f = 0; f < QuestionFieldCount; ++f)
        m_lists[f].append(record[f]);
}

void QuestionTable::AppendRow(QuestionRecord&& record)
{
    for (int f = 0; f < QuestionFieldCount; ++f)
        m_lists[f].append(std::exchange(record[f], QString()));
}

bool QuestionTable::InsertRow(int row, const QuestionRecord& record)
{
    if (row < 0 || row > RowCount())
        return false;
    for (int f = 0; f < QuestionFieldCount; ++f)
        m_lists[f].insert(row, record[f]);
    return true;
}

bool QuestionTable::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    for (auto& list : m_lists)
        list.removeAt(row);
    return true;
}

bool QuestionTable::MoveRowToEnd(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    for (auto& list : m_lists)
        list.move(row, list.size() - 1);
    return true;
}

bool QuestionTable::Reorder(const std::vector<int>& order)
{
    const int rows = RowCount();
    if (int(order.size()) != rows)
        return false;
    std::vector<bool> seen(std::size_t(rows), false);
    for (int row : order) {
        if (row < 0 || row >= rows || seen[std::size_t(row)])
            return false;
        seen[std::size_t(row)] = true;
    }
    // QString is relocatable, so the rows are moved as bytes: each list is gathered into
    // one scratch buffer and copied back, which leaves every string in exactly one slot.
    // One buffer serves all eleven lists and no list is reallocated: at 32767 rows fresh
    // large allocations cost more in page faults than the moves themselves.
    static_assert(QTypeInfo<QString>::isRelocatable);
    if (rows == 0)
        return true;
    const std::size_t bytes = std::size_t(rows) * sizeof(QString);
    std::unique_ptr<unsigned char[]> scratch(new unsigned char[bytes]);
    for (auto& list : m_lists) {
        auto* from = reinterpret_cast<unsigned char*>(list.data());  // unshares the list first
        for (int i = 0; i < rows; ++i)
            std::memcpy(scratch.get() + std::size_t(i) * sizeof(QString),
                        from + std::size_t(order[std::size_t(i)]) * sizeof(QString), sizeof(QString));
        std::memcpy(from, scratch.get(), bytes);
    }
    return true;
}

void QuestionTable::Resize(int rows)
{
    if (rows < 0)
        rows = 0;
    while (RowCount() > rows)
        for (auto& list : m_lists)
            list.removeLast();
    while (RowCount() < rows)
        AppendRow(NewQuestionDefaults(RowCount() + 1));
}

void QuestionTable::Clear()
{
    for (auto& list : m_lists)
        list.clear();
}

void QuestionTable::Reserve(int rows)
{
    for (auto& list : m_lists)
        list.reserve(rows);
}

}  // namespace teststore
