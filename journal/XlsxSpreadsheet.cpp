#include "journal/XlsxSpreadsheet.h"

#include "journal/StartedProgram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <algorithm>

namespace journal {

namespace {

// The most characters a cell holds; a longer text would fail the whole file.
constexpr qsizetype CellTextMax = 32767;

const QString FileBase = QStringLiteral("Результаты");
const char* const SheetName = "Лист1";

// Every export in the folder (a link in a file's place is removed, never followed).
void RemoveExports(const QString& folder)
{
    const QFileInfoList found =
        QDir(folder).entryInfoList({FileBase + QStringLiteral("*.xlsx")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo& file : found)
        QFile::remove(file.filePath());
}

// A name that no export shown before has had: a program still showing an earlier export
// would take the same name for the same workbook and show that one again. The names
// tell the time; a number is added after the first export within the same second, and
// goes on from the highest number there.
QString NewExportPath(const QString& folder)
{
    const QString stamp =
        FileBase + u' ' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QRegularExpression taken(QStringLiteral("^") + QRegularExpression::escape(stamp) +
                                   QStringLiteral("(?: \\((\\d{1,9})\\))?\\.xlsx$"));
    int highest = 0;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden)) {
        const QRegularExpressionMatch m = taken.match(name);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).isEmpty() ? 1 : m.captured(1).toInt());
    }
    const QString name =
        highest == 0 ? stamp + QStringLiteral(".xlsx") : stamp + QStringLiteral(" (%1).xlsx").arg(highest + 1);
    return folder + u'/' + name;
}

}  // namespace

QStringList SpreadsheetProgramNames()
{
    // LibreOffice under each of its usual names first, then Gnumeric (its ssconvert
    // only converts files, it shows nothing).
    return {QStringLiteral("soffice"), QStringLiteral("libreoffice"), QStringLiteral("localc"),
            QStringLiteral("gnumeric")};
}

QString FindSpreadsheetProgram(const QStringList& folders)
{
    for (const QString& name : SpreadsheetProgramNames()) {
        const QString path = QStandardPaths::findExecutable(name, folders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool ParseCellName(const QString& name, int& row, int& column)
{
    qsizetype i = 0;
    qint64 col = 0;
    while (i < name.size() && name[i] >= u'A' && name[i] <= u'Z' && col <= LXW_COL_MAX) {
        col = col * 26 + (name[i].unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || i == name.size() || col > LXW_COL_MAX)
        return false;
    qint64 r = 0;
    for (qsizetype j = i; j < name.size(); ++j) {
        if (name[j] < u'0' || name[j] > u'9' || (j == i && name[j] == u'0') || r > LXW_ROW_MAX)
            return false;
        r = r * 10 + (name[j].unicode() - u'0');
    }
    if (r < 1 || r > LXW_ROW_MAX)
        return false;
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

bool WriteXlsx(const QString& path, const QList<SheetCell>& cells, QString* error)
{
    const auto fail = [&](const char* why) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл таблицы %1 (%2).")
                         .arg(QDir::toNativeSeparators(path), QString::fromUtf8(why));
        return false;
    };
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(fileName.constData());
    if (!book)
        return fail("out of memory");
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName);
    lxw_error written = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const SheetCell& cell : cells) {
        if (written != LXW_NO_ERROR)
            break;
        // Always a string cell: libxlsxwriter writes formulas only when asked to.
        const QByteArray text = cell.text.left(CellTextMax).toUtf8();
        written = worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), text.constData(), nullptr);
    }
    // Closing writes the file and frees the workbook, also after a failed cell.
    const lxw_error closed = workbook_close(book);
    if (written != LXW_NO_ERROR) {
        QFile::remove(path);
        return fail(lxw_strerror(written));
    }
    if (closed != LXW_NO_ERROR)
        return fail(lxw_strerror(closed));
    return true;
}

bool StartWatched(const QString& program, const QStringList& arguments, std::function<void()> failedAtOnce)
{
    StartedProgram* started = StartedProgram::Start(program, arguments);
    if (!started)
        return false;
    QObject::connect(started, &StartedProgram::failedAtOnce, started, [failedAtOnce] {
        if (failedAtOnce)
            failedAtOnce();
    });
    return true;
}

QString DefaultExportFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/exports");
}

XlsxSpreadsheet::XlsxSpreadsheet(QString program, ProgramLauncher launcher, QString exportFolder)
    : program_(std::move(program)),
      launcher_(std::move(launcher)),
      folder_(exportFolder.isEmpty() ? DefaultExportFolder() : std::move(exportFolder))
{
}

bool XlsxSpreadsheet::AddWorkbook()
{
    hasWorkbook_ = true;
    cells_.clear();
    return true;
}

bool XlsxSpreadsheet::SetCell(const QString& cellName, const QString& text)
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
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) {
        error_ = QStringLiteral("Не удалось создать папку для таблицы в %1.").arg(QDir::toNativeSeparators(folder_));
        return false;
    }
    // Earlier exports have been shown; each export leaves only its own file behind.
    const QString path = NewExportPath(folder_);
    RemoveExports(folder_);
    if (!WriteXlsx(path, cells_, &error_))
        return false;
    const QString program = QDir::toNativeSeparators(program_);
    const QString message = QStringLiteral(
                                "Программа электронных таблиц %1 завершилась с ошибкой и не показала "
                                "результаты. Они записаны в файл %2")
                                .arg(program, QDir::toNativeSeparators(path));
    const auto report = lateFailure_;
    if (!launcher_(program_, {path}, [report, message] {
            if (report)
                report(message);
        })) {
        QFile::remove(path);
        error_ = QStringLiteral("Не удалось запустить программу электронных таблиц %1.").arg(program);
        return false;
    }
    filePath_ = path;
    return true;
}

SpreadsheetFactory InstalledSpreadsheet()
{
    return []() -> std::unique_ptr<Spreadsheet> {
        const QString program = FindSpreadsheetProgram();
        if (program.isEmpty())
            return nullptr;
        return std::make_unique<XlsxSpreadsheet>(program);
    };
}

}  // namespace journal
