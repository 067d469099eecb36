#include "teststore/QuestionTable.h"

#include <cstring>
#include <new>

namespace teststore {

QuestionRecord NewQuestionDefaults(int number)
{
    QuestionRecord r;
    r[FieldText] = QStringLiteral("Вопрос ") + QString::number(number);
    for (int v = 0; v < 6; ++v)
        r[FieldV1 + v] = QStringLiteral("Вариант ") + QString::number(v + 1);
    r[FieldKey] = QStringLiteral("1");
    r[FieldType] = QStringLiteral("2");
    r[FieldMedia] = QStringLiteral("0");
    r[FieldPoints] = QStringLiteral("1");
    return r;
}

bool QuestionTable::Set(int field, int row, const QString &value)
{
    if (field < 0 || field >= QuestionFieldCount || row < 0 || row >= RowCount())
        return false;
    m_lists[field][row] = value;
    return true;
}

QuestionRecord QuestionTable::Row(int row) const
{
    QuestionRecord r;
    for (int f = 0; f < QuestionFieldCount; ++f)
        r[f] = Get(f, row);
    return r;
}

bool QuestionTable::SetRow(int row, const QuestionRecord &record)
{
    if (row < 0 || row >= RowCount())
        return false;
    for (int f = 0; f < QuestionFieldCount; ++f)
        m_lists[f][row] = record[f];
    return true;
}

void QuestionTable::AppendRow(const QuestionRecord &record)
{
    for (int f = 0; f < QuestionFieldCount; ++f)
        m_lists[f].append(record[f]);
}

bool QuestionTable::InsertRow(int row, const QuestionRecord &record)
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
    for (auto &list : m_lists)
        list.removeAt(row);
    return true;
}

bool QuestionTable::MoveRowToEnd(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    for (auto &list : m_lists)
        list.move(row, list.size() - 1);
    return true;
}

bool QuestionTable::Reorder(const std::vector<int> &order)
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
    // QString is relocatable: its bytes are moved with memcpy, and each slot left behind
    // gets the bytes of an empty string, so the source is only read at random places (a
    // move would write there too, and at 32767 rows that traffic is most of the cost).
    alignas(QString) unsigned char empty[sizeof(QString)];
    new (empty) QString();
    static_assert(QTypeInfo<QString>::isRelocatable);
    for (auto &list : m_lists) {
        QStringList reordered(rows);
        QString *to = reordered.data();
        QString *from = list.data();  // unshares the list first
        for (int i = 0; i < rows; ++i)
            std::memcpy(static_cast<void *>(to + i), static_cast<const void *>(from + order[std::size_t(i)]),
                        sizeof(QString));
        for (int i = 0; i < rows; ++i)
            std::memcpy(static_cast<void *>(from + i), empty, sizeof(QString));
        list = std::move(reordered);
    }
    return true;
}

void QuestionTable::Resize(int rows)
{
    if (rows < 0)
        rows = 0;
    while (RowCount() > rows)
        for (auto &list : m_lists)
            list.removeLast();
    while (RowCount() < rows)
        AppendRow(NewQuestionDefaults(RowCount() + 1));
}

void QuestionTable::Clear()
{
    for (auto &list : m_lists)
        list.clear();
}

void QuestionTable::Reserve(int rows)
{
    for (auto &list : m_lists)
        list.reserve(rows);
}

} // namespace teststore
