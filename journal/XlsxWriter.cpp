// The writer of the .xlsx files of the export, built as the module zorvin_xlsx:
// libxlsxwriter comes in only with this module.

#include "journal/XlsxSpreadsheet.h"

#include <QByteArray>
#include <QFile>

#include <xlsxwriter.h>

namespace {

// The most characters a cell holds; a longer text would fail the whole file.
constexpr qsizetype CellTextMax = 32767;

const char* const SheetName = "Лист1";

}  // namespace

extern "C" Q_DECL_EXPORT bool zorvin_WriteXlsx(const QString& path, const QList<journal::SheetCell>& cells,
                                               QString* why)
{
    const auto fail = [&](const char* reason) {
        *why = QString::fromUtf8(reason);
        return false;
    };
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(fileName.constData());
    if (!book)
        return fail("out of memory");
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName);
    lxw_error written = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const journal::SheetCell& cell : cells) {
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

// The entry point has the type WriteXlsx resolves it as.
[[maybe_unused]] static constexpr journal::WriteXlsxFunction CheckedEntry = &zorvin_WriteXlsx;
