/*
 * Builds two mass-payment files in memory from the same payment: one of fixed-width rows, one of
 * tagged lines. Both filter the payees first and take rows and total from that one list, so the
 * two always agree. A number too wide for its field throws, while long texts are cut.
 */
#include "bank/mass_payment.h"

#include "bank/output.h"
#include "base/rows.h"
#include "base/text.h"

namespace tolvik::bank {

using Payee = MassPayment::Payee;

QByteArray mmooFile(const MassPayment& payment)
{
    const QString date = payment.date.toString("yyMMdd");
    QStringList lines{"MMOO0000" + digitsLeft(QString::number(payment.payerAccount), 16) + date + date +
                      textField(payment.explanation, 70) + textField(payment.documentNumber.left(5), 5) +
                      "00000000EEK"};
    const std::vector<Payee> paid = filtered(payment.payees, isPaid);
    int rows = 0;
    // Rows are numbered from 0, but the closing row holds their count in four digits, so 9999
    // payees fit and 10000 throw.
    for (const Payee& payee : paid)
        lines << "MMOO" + digitsRight(QString::number(rows++), 4, u'0') +
                     digitsRight(QString::number(payee.bank), 3, u'0') +
                     digitsRight(QString::number(payee.account), 16) + padRight(payee.name, 30) +
                     digitsRight(cents(payee.net), 12) + textField(payee.sheet.left(5), 5);
    lines << "MMOO9999" + QString(45, u' ') + digitsRight(QString::number(rows), 4, u'0') +
                 digitsRight(cents(sum(paid, &Payee::net)), 12);
    return fileOf(lines);
}

QByteArray m5File(const MassPayment& payment)
{
    QStringList lines{":0::**M5",
                      ":1::" + payment.documentNumber.left(8).trimmed(),
                      ":3::EEK",
                      ":4::" + payment.explanation.left(210).trimmed(),
                      ":6::" + digitsRight(QString::number(payment.payerAccount), 16),
                      ":12::" + payment.date.toString("yyyyMMdd"),
                      ":27::E"};
    const std::vector<Payee> paid = filtered(payment.payees, isPaid);
    // A semicolon in a name becomes a blank, as it would otherwise start a new field and shift the
    // amount.
    for (const Payee& payee : paid)
        lines << ":28::" + QString::number(payee.account) + ';' + oneLine(payee.name, u";") + ';' +
                     digitsRight(cents(payee.net), 12);
    lines << ":2::" + cents(sum(paid, &Payee::net));
    return fileOf(lines);
}

} // namespace tolvik::bank
