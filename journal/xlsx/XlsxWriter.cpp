// The writer of the .xlsx files of the export, built as the module zorvin_xlsx:
// libxlsxwriter comes in only with this module.

#include "journal/core/XlsxSpreadsheet.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <utility>

namespace {

// The most characters a cell holds; a longer text would fail the whole file.
constexpr qsizetype CellTextMax = 32767;

const char* const SheetName = "Лист1";

QString Reason(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

class Writer : public journal::XlsxSheetWriter {
public:
    Writer(QString path, QByteArray folder, lxw_workbook* book, lxw_worksheet* sheet)
        : path_(std::move(path)), folder_(std::move(folder)), book_(book), sheet_(sheet)
    {
    }
    ~Writer() override
    {
        // Dropped before its end: the file is only made by the close, so none is left.
        if (book_)
            lxw_workbook_free(book_);
    }

    bool WriteRow(int row, const QList<journal::SheetCell>& cells, QString* why) override
    {
        for (const journal::SheetCell& cell : cells) {
            // Always a string cell: libxlsxwriter writes formulas only when asked to.
            const QByteArray text = cell.text.left(CellTextMax).toUtf8();
            const lxw_error written =
                worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(cell.column), text.constData(), nullptr);
            if (written != LXW_NO_ERROR) {
                *why = Reason(written);
                return false;
            }
        }
        return true;
    }

    bool Finish(QString* why) override
    {
        // Closing writes the file and frees the workbook.
        const lxw_error closed = workbook_close(std::exchange(book_, nullptr));
        if (closed == LXW_NO_ERROR)
            return true;
        QFile::remove(path_);
        *why = Reason(closed);
        return false;
    }

private:
    QString path_;
    QByteArray folder_;  // the temporary files' folder, which the workbook names
    lxw_workbook* book_;
    lxw_worksheet* sheet_;
};

}  // namespace

extern "C" Q_DECL_EXPORT journal::XlsxSheetWriter* zorvin_OpenXlsx(const QString& path, QString* why)
{
    // A row is written out when the next one starts, so the workbook holds one row at a
    // time. The rows wait in a temporary file beside the workbook, on the disk that will
    // hold it, rather than in /tmp, which may be kept in memory.
    QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book) {
        *why = Reason(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return nullptr;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName);
    if (!sheet) {
        lxw_workbook_free(book);
        *why = Reason(LXW_ERROR_CREATING_TMPFILE);
        return nullptr;
    }
    return new Writer(path, std::move(folder), book, sheet);
}

// The entry point has the type OpenXlsxWriter resolves it as.
[[maybe_unused]] static constexpr journal::OpenXlsxFunction CheckedEntry = &zorvin_OpenXlsx;
