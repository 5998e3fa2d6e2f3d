#pragma once

#include "bank/postings.h"
#include "storage/dbf.h"

namespace tolvik::bank {

// The postings as accounting programs import them. `point` is the decimal sign.

/// tvrhansa.txt
QByteArray hansaFile(const std::vector<Kanne>& postings, QDate date, QChar point);
/// b2003.txt
QByteArray bilvoraFile(const std::vector<Kanne>& postings, QChar point);
/// tvrkanne.dbf of Bilvora 5.5, and the columns of the spreadsheet. Throws when an amount does not fit.
storage::Dbf postingTable(const std::vector<Kanne>& postings, storage::Dbf::Format format);

} // namespace tolvik::bank
