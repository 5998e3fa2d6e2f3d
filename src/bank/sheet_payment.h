#pragma once

#include "bank/output.h"
#include "company/company.h"
#include "records/payout.h"

namespace tolvik::bank {

// The bank file for the payout sheets of a payout-model month.

enum class SheetOutput { MassPayment = 1, Orders, TreasuryXml };

struct SheetPayment {
    SheetOutput kuhu = SheetOutput::Orders;
    QString txfil;       ///< output file without its extension; a relative name is meant from the company's folder
    qint64 m_a_arve = 0; ///< payer's account; none for the XML
    QString selgitus;    ///< explanation; not for orders
    QString doknr;       ///< document number; not for orders
    QString viitenr;     ///< reference number; for the XML only
};

std::vector<Vmleht> bankSheets(Company& company);
/// The sheets that a bank file pays: the bank sheets, and the cash sheets that withhold something for a payee of the
/// register of payees, who has no sheet of their own and is paid only to an account. Of a cash sheet the file pays
/// those payees alone.
std::vector<Vmleht> sheetsToSend(Company& company);
/// Chooses every such sheet that has not been sent; the cash sheets only when all of them have one date.
void chooseUnsentSheets(Company& company);

/// 0 when none has been chosen yet.
qint64 lastPayerAccount(Company& company);
/// Keeps the account for the next time, and adds it to the register when it is new.
void rememberPayerAccount(Company& company, qint64 account);

/// Writes the file for the chosen sheets. Only a complete file marks them as sent.
Outcome sendSheets(Company& company, const SheetPayment& payment);

} // namespace tolvik::bank
