#pragma once

#include "bank/output.h"
#include "company/company.h"
#include "records/bank.h"

namespace tolvik::bank {

/// The code of the bank that an account number belongs to; no text when it is not known.
QString pnkkood(qint64 account);
/// That bank's name, for the larger banks.
QString bankNameOf(qint64 account);

/// By the payee's bank, then by the payee's surname.
std::vector<MKorr> inPayeeOrder(std::vector<MKorr> orders);
/// Gives the orders that a file carries, those above 0, the next numbers of the company's counter, which are then
/// used up; the others keep 0.
std::vector<MKorr> numbered(Company& company, std::vector<MKorr> orders);

// Orders for an amount of 0 or below are left out of both files, and the notices name those below 0.
QByteArray telehansaFile(const std::vector<MKorr>& orders, QDate madeOn);
QByteArray teleteenusFile(const std::vector<MKorr>& orders);

/// Writes the order file of Hansapank's Telehansa. A relative name is meant from the company's folder.
Outcome hanskorr(Company& company, const std::vector<MKorr>& orders, const QString& file);
/// The file in the folder of Eesti Ühispank's Teleteenus that `yhiskorr` adds to, by name for the user.
QString teleteenusFile(const QString& folder);
/// Adds the orders to import.imp in the folder of Eesti Ühispank's Teleteenus.
Outcome yhiskorr(Company& company, const std::vector<MKorr>& orders, const QString& folder);

} // namespace tolvik::bank
