#include "journal/XlsxSpreadsheet.h"

#include "journal/StartedProgram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

#include "forms/CodeModule.h"

namespace journal {

namespace {

// The size of every sheet of an .xlsx.
constexpr qint64 ColumnMax = 16384;
constexpr qint64 RowMax = 1048576;

// The module of the writer (XlsxWriter.cpp), beside the programs.
const QString WriterModule = QStringLiteral(ZORVIN_XLSX_MODULE);

const QString FileBase = QStringLiteral("Результаты");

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
    while (i < name.size() && name[i] >= u'A' && name[i] <= u'Z' && col <= ColumnMax) {
        col = col * 26 + (name[i].unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || i == name.size() || col > ColumnMax)
        return false;
    qint64 r = 0;
    for (qsizetype j = i; j < name.size(); ++j) {
        if (name[j] < u'0' || name[j] > u'9' || (j == i && name[j] == u'0') || r > RowMax)
            return false;
        r = r * 10 + (name[j].unicode() - u'0');
    }
    if (r < 1 || r > RowMax)
        return false;
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

bool WriteXlsx(const QString& path, const QList<SheetCell>& cells, QString* error)
{
    const auto write = reinterpret_cast<WriteXlsxFunction>(forms::ModuleFunction(WriterModule, WriteXlsxName));
    QString why;
    if (!write)
        why = QStringLiteral("не удалось загрузить модуль записи таблиц ") + WriterModule;
    else if (write(path, cells, &why))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось записать файл таблицы %1 (%2).").arg(QDir::toNativeSeparators(path), why);
    return false;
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

// Cells of an earlier workbook are dropped, so one object can serve several exports.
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
    // The search runs at each call of the returned function, so a program installed in the
    // meantime is found.
    return []() -> std::unique_ptr<Spreadsheet> {
        const QString program = FindSpreadsheetProgram();
        if (program.isEmpty())
            return nullptr;
        return std::make_unique<XlsxSpreadsheet>(program);
    };
}

}  // namespace journal
