#include "journal/core/XlsxSpreadsheet.h"

#include "journal/core/StartedProgram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>

#include "base/CodeModule.h"
#include "base/FolderDescriptor.h"

namespace journal {

namespace {

// The size of every sheet of an .xlsx.
constexpr qint64 ColumnMax = 16384;
constexpr qint64 RowMax = XlsxSheetRows;

// The module of the writer (XlsxWriter.cpp), beside the programs.
const QString WriterModule = QStringLiteral(ZORVIN_XLSX_MODULE);

const QString FileBase = QStringLiteral("Результаты");

// The names this program gives its exports, and no others: the time of the export and,
// after the first export within a second, a number from 2 on.
const QRegularExpression& ExportName()
{
    static const QRegularExpression name(QStringLiteral("^") + QRegularExpression::escape(FileBase) +
                                         QStringLiteral(" ([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2})"
                                                        "(?: \\(([1-9][0-9]{0,8})\\))?\\.xlsx$"));
    return name;
}

// The export folder itself, never a link's target: a link in its place is refused.
int OpenExportFolder(const QString& folder)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The program's earlier exports in the folder but `kept`; what else lies there is the
// author's and stays. A link of such a name is removed itself, never followed.
void RemoveExports(int folderFd, const QByteArray& kept)
{
    for (const QByteArray& name : base::FolderNames(folderFd)) {
        if (name != kept && ExportName().match(QFile::decodeName(name)).hasMatch())
            ::unlinkat(folderFd, name.constData(), 0);
    }
}

// A name that no export shown before has had: a program still showing an earlier export
// would take the same name for the same workbook and show that one again. The names
// tell the time; a number is added after the first export within the same second, and
// goes on from the highest number there.
QString NewExportName(int folderFd)
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString stamp = FileBase + u' ' + time;
    int highest = 0;
    for (const QByteArray& name : base::FolderNames(folderFd)) {
        const QRegularExpressionMatch m = ExportName().match(QFile::decodeName(name));
        if (m.hasMatch() && m.captured(1) == time)
            highest = std::max(highest, m.captured(2).isEmpty() ? 1 : m.captured(2).toInt());
    }
    return highest == 0 ? stamp + QStringLiteral(".xlsx") : stamp + QStringLiteral(" (%1).xlsx").arg(highest + 1);
}

QString WriteFailureText(const QString& path, const QString& why)
{
    return QStringLiteral("Не удалось записать файл таблицы %1 (%2).").arg(QDir::toNativeSeparators(path), why);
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

std::unique_ptr<XlsxSheetWriter> OpenXlsxWriter(const QString& path, QString* why)
{
    const auto open = reinterpret_cast<OpenXlsxFunction>(base::ModuleFunction(WriterModule, OpenXlsxName));
    if (!open) {
        *why = QStringLiteral("не удалось загрузить модуль записи таблиц ") + WriterModule;
        return nullptr;
    }
    return std::unique_ptr<XlsxSheetWriter>(open(path, why));
}

bool WriteXlsx(const QString& path, QList<SheetCell> cells, QString* error)
{
    std::stable_sort(cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) { return a.row < b.row; });
    QString why;
    std::unique_ptr<XlsxSheetWriter> writer = OpenXlsxWriter(path, &why);
    bool written = bool(writer);
    for (qsizetype from = 0; written && from < cells.size();) {
        qsizetype to = from;
        while (to < cells.size() && cells[to].row == cells[from].row)
            ++to;
        written = writer->WriteRow(cells[from].row, cells.mid(from, to - from), &why);
        from = to;
    }
    if (written && writer->Finish(&why))
        return true;
    if (error)
        *error = WriteFailureText(path, why);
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

XlsxSpreadsheet::~XlsxSpreadsheet()
{
    // A workbook never shown is dropped; its writer leaves no file.
    writer_.reset();
    CloseFolder();
}

void XlsxSpreadsheet::CloseFolder()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
}

QString XlsxSpreadsheet::WriteFailure(const QString& why) const
{
    return WriteFailureText(path_, why);
}

bool XlsxSpreadsheet::AddWorkbook()
{
    writer_.reset();
    CloseFolder();
    pending_.clear();
    row_ = -1;
    if (folder_.isEmpty() || !QDir().mkpath(folder_) || (folderFd_ = OpenExportFolder(folder_)) < 0) {
        error_ = QStringLiteral("Не удалось создать папку для таблицы в %1.").arg(QDir::toNativeSeparators(folder_));
        return false;
    }
    path_ = folder_ + u'/' + NewExportName(folderFd_);
    QString why;
    writer_ = OpenXlsxWriter(path_, &why);
    if (!writer_) {
        error_ = WriteFailure(why);
        CloseFolder();
        return false;
    }
    return true;
}

bool XlsxSpreadsheet::WritePending()
{
    if (pending_.isEmpty())
        return true;
    QString why;
    if (!writer_->WriteRow(row_, pending_, &why)) {
        error_ = WriteFailure(why);
        writer_.reset();
        return false;
    }
    pending_.clear();
    return true;
}

bool XlsxSpreadsheet::SetCell(const QString& cellName, const QString& text)
{
    SheetCell cell;
    if (!writer_ || !ParseCellName(cellName, cell.row, cell.column) || cell.row < row_) {
        error_ = QStringLiteral("Ячейка %1 не может быть заполнена.").arg(cellName);
        return false;
    }
    if (cell.row != row_) {
        if (!WritePending())
            return false;
        row_ = cell.row;
    }
    cell.text = text;
    pending_.append(std::move(cell));
    return true;
}

bool XlsxSpreadsheet::MakeVisible()
{
    if (!writer_ || !WritePending())
        return false;
    QString why;
    const bool written = writer_->Finish(&why);
    writer_.reset();
    if (!written) {
        error_ = WriteFailure(why);
        CloseFolder();
        return false;
    }
    // Earlier exports have been shown; each export leaves only its own file behind.
    RemoveExports(folderFd_, QFile::encodeName(QFileInfo(path_).fileName()));
    CloseFolder();
    const QString program = QDir::toNativeSeparators(program_);
    const QString message = QStringLiteral(
                                "Программа электронных таблиц %1 завершилась с ошибкой и не показала "
                                "результаты. Они записаны в файл %2")
                                .arg(program, QDir::toNativeSeparators(path_));
    const auto report = lateFailure_;
    if (!launcher_(program_, {path_}, [report, message] {
            if (report)
                report(message);
        })) {
        QFile::remove(path_);
        error_ = QStringLiteral("Не удалось запустить программу электронных таблиц %1.").arg(program);
        return false;
    }
    filePath_ = path_;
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
