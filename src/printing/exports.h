#pragma once

#include "storage/dbf.h"

/// A table's live rows as the bytes of a file, in code page 1252.
namespace tolvik::printing {

/// A dBASE table of the older format.
QByteArray exportDbf(const storage::Dbf& table);
/// One line a row, every field at its full width.
QByteArray exportFixedWidth(const storage::Dbf& table);
/// One line a row. Commas separate the fields; texts stand in double quotes, a quote in them doubled.
QByteArray exportCommaText(const storage::Dbf& table);
/// An Excel 5.0 workbook: the field names, then the rows.
QByteArray exportExcel(const storage::Dbf& table);

} // namespace tolvik::printing
