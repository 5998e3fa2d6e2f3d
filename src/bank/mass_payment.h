#pragma once

#include "base/number.h"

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
    };

    qint64 payerAccount = 0;
    QDate date;
    QString explanation;
    QString documentNumber;
    std::vector<Payee> payees;
};

/// The fixed-width file has a row for each of these, but its total is that of all payees.
inline bool hasMmooRow(const MassPayment::Payee& payee)
{
    return payee.net > 0;
}

inline bool hasM5Line(const MassPayment::Payee& payee)
{
    return !payee.net.isZero();
}

/// The fixed-width MMOO file.
QByteArray mmooFile(const MassPayment& payment);
/// The tagged **M5 file of Eesti Ühispank.
QByteArray m5File(const MassPayment& payment);

} // namespace tolvik::bank
