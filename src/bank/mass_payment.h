#pragma once

#include "bank/output.h"

#include <QByteArray>
#include <QDate>

#include <vector>

namespace tolvik::bank {

/// One payment to many payees, as the banks' own mass-payment files hold it.
struct MassPayment {
    struct Payee {
        int bank = 0;
        qint64 account = 0;
        /// An account holder's name comes in the full width of its field.
        QString name;
        Number net;
        /// The number of the payout sheet.
        QString sheet;
        /// Whose pay it is, for the notices.
        QString person;
        /// What the file carries: the payout's net, or what it withheld for a payee when a deduction is named.
        int payout = 0;
        int deduction = 0;
    };

    qint64 payerAccount = 0;
    QDate date;
    QString explanation;
    QString documentNumber;
    std::vector<Payee> payees;
};

/// Both files have a row for each of these, and their totals are those of their rows.
inline bool isPaid(const MassPayment::Payee& payee)
{
    return isPayable(payee.net);
}

/// The fixed-width MMOO file.
QByteArray mmooFile(const MassPayment& payment);
/// The tagged **M5 file of Eesti Ühispank.
QByteArray m5File(const MassPayment& payment);

} // namespace tolvik::bank
