#pragma once

#include "bank/output.h"
#include "company/company.h"
#include "records/bank.h"

namespace tolvik::bank {

// The mass-payment XML. The template `mkorxmls` names its elements, and says in `dvali` what each one holds: a named
// value, a field of the order (m_korr.summa), or a literal ("EEK", 12.5, .T.). Nothing else is evaluated.

/// What the user says about the payment.
struct XmlPayment {
    /// Without its extension.
    QString file;
    QString selgitus; ///< explanation
    QString viitenr;  ///< reference number
    QString mdoknr;   ///< document number
    QDate kuupv;      ///< payment date
    QString pnk;      ///< code of the payees' bank

    QString fileName() const { return file.trimmed() + ".xml"; }
};

/// By their names in lower case.
using NamedValues = std::map<QString, Value>;

/// Throws `Fault::FieldNotFound` for a template with a bad element name or expression.
QByteArray xmlFile(std::vector<Mkorxmls> layout, const NamedValues& values, const std::vector<MKorr>& orders);

/// Writes the orders that go to the payment's bank, for an amount above zero. A template in the folder above the
/// company's replaces the company's own; without either, the company gets the shipped one.
Outcome teexml(Company& company, const XmlPayment& payment, std::vector<MKorr> orders);

} // namespace tolvik::bank
