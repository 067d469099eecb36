/*
 * Gathers the cells in memory and touches the disk only when the workbook is to be shown.
 * AddWorkbook must come first, as SetCell refuses cells without it; MakeVisible then writes the
 * file into a temporary folder and starts the spreadsheet program on it. A step that fails leaves
 * its message in error_.
 */
#include "journal/XlsxSpreadsheet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace journal {

namespace {

// The most characters a cell holds; a longer text would fail the whole file.
constexpr qsizetype CellTextMax = 32767;

const QString FileName = QStringLiteral("Результаты.xlsx");
const char *const SheetName = "Лист1";

} // namespace

QStringList SpreadsheetProgramNames()
{
    // LibreOffice under each of its usual names first, then Gnumeric (its ssconvert
    // only converts files, it shows nothing).
    return {QStringLiteral("soffice"), QStringLiteral("libreoffice"), QStringLiteral("localc"),
            QStringLiteral("gnumeric")};
}

QString FindSpreadsheetProgram(const QStringList &folders)
{
    // The order of names outranks the order of folders: soffice in the last folder is taken before
    // gnumeric in the first. With an empty folder list findExecutable searches PATH.
    for (const QString &name : SpreadsheetProgramNames()) {
        const QString path = QStandardPaths::findExecutable(name, folders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool ParseCellName(const QString &name, int &row, int &column)
{
    qsizetype i = 0;
    qint64 col = 0;
    // Letters are digits of base 26 with A as 1, so "AB" gives 1 * 26 + 2 = 28. The loop stops
    // once the limit is passed, which keeps a long name from overflowing col.
    while (i < name.size() && name[i] >= u'A' && name[i] <= u'Z' && col <= LXW_COL_MAX) {
        col = col * 26 + (name[i].unicode() - u'A' + 1);
        ++i;
    }
    // A name needs at least one letter and something after the letters.
    if (i == 0 || i == name.size() || col > LXW_COL_MAX)
        return false;
    qint64 r = 0;
    for (qsizetype j = i; j < name.size(); ++j) {
        // A leading zero is refused, so "A01" is no second name for "A1". Testing r before it
        // grows keeps a long run of digits from overflowing.
        if (name[j] < u'0' || name[j] > u'9' || (j == i && name[j] == u'0') || r > LXW_ROW_MAX)
            return false;
        r = r * 10 + (name[j].unicode() - u'0');
    }
    if (r < 1 || r > LXW_ROW_MAX)
        return false;
    // The library counts rows and columns from 0: "G12" becomes row 11, column 6. Both outputs
    // stay untouched when the name is refused.
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

bool WriteXlsx(const QString &path, const QList<SheetCell> &cells, QString *error)
{
    const auto fail = [&](const char *why) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл таблицы %1 (%2).").arg(QDir::toNativeSeparators(path),
                                                                                    QString::fromUtf8(why));
        return false;
    };
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(fileName.constData());
    if (!book)
        return fail("out of memory");
    lxw_worksheet *sheet = workbook_add_worksheet(book, SheetName);
    // A missing sheet is kept as an error and not returned at once, so that the workbook is still
    // closed and freed below.
    lxw_error written = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const SheetCell &cell : cells) {
        if (written != LXW_NO_ERROR)
            break;
        // Always a string cell: libxlsxwriter writes formulas only when asked to.
        const QByteArray text = cell.text.left(CellTextMax).toUtf8();
        // The cut above counts UTF-16 units, which are never fewer than the characters, so the
        // text stays within the limit.
        written = worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), text.constData(),
                                         nullptr);
    }
    // Closing writes the file and frees the workbook, also after a failed cell.
    const lxw_error closed = workbook_close(book);
    // A cell's error is reported ahead of one from closing, and the file is removed because it
    // would lack cells.
    if (written != LXW_NO_ERROR) {
        QFile::remove(path);
        return fail(lxw_strerror(written));
    }
    if (closed != LXW_NO_ERROR)
        return fail(lxw_strerror(closed));
    return true;
}

bool StartDetached(const QString &program, const QStringList &arguments)
{
    // True means only that the program was started; it runs on after this application ends.
    return QProcess::startDetached(program, arguments);
}

XlsxSpreadsheet::XlsxSpreadsheet(QString program, ProgramLauncher launcher, QString tempRoot)
    : program_(std::move(program)), launcher_(std::move(launcher)),
      tempRoot_(tempRoot.isEmpty() ? QDir::tempPath() : std::move(tempRoot))
{
}

// Cells of an earlier workbook are dropped, so one object can serve several exports.
bool XlsxSpreadsheet::AddWorkbook()
{
    hasWorkbook_ = true;
    cells_.clear();
    return true;
}

bool XlsxSpreadsheet::SetCell(const QString &cellName, const QString &text)
{
    SheetCell cell;
    if (!hasWorkbook_ || !ParseCellName(cellName, cell.row, cell.column)) {
        error_ = QStringLiteral("Ячейка %1 не может быть заполнена.").arg(cellName);
        return false;
    }
    cell.text = text;
    cells_.append(std::move(cell));
    return true;
}

bool XlsxSpreadsheet::MakeVisible()
{
    // A fresh folder per export: the program keeps the file open as long as it likes,
    // and no earlier export is overwritten.
    QTemporaryDir folder(tempRoot_ + QStringLiteral("/zorvin-export-XXXXXX"));
    if (!folder.isValid()) {
        error_ = QStringLiteral("Не удалось создать папку для таблицы в %1.").arg(QDir::toNativeSeparators(tempRoot_));
        return false;
    }
    const QString path = folder.filePath(FileName);
    if (!WriteXlsx(path, cells_, &error_))
        return false;
    // The path is passed as one list element, so blanks in it need no quoting.
    if (!launcher_(program_, {path})) {
        error_ = QStringLiteral("Не удалось запустить программу электронных таблиц %1.")
                     .arg(QDir::toNativeSeparators(program_));
        return false;
    }
    // Until this point each return deletes the folder with whatever is in it. From here the
    // started program needs the file, so the folder is left in place.
    folder.setAutoRemove(false);
    filePath_ = path;
    return true;
}

SpreadsheetFactory InstalledSpreadsheet()
{
    // The search runs at each call of the returned function, so a program installed in the
    // meantime is found.
    return []() -> std::unique_ptr<Spreadsheet> {
        const QString program = FindSpreadsheetProgram();
        if (program.isEmpty())
            return nullptr;
        return std::make_unique<XlsxSpreadsheet>(program);
    };
}

} // namespace journal
