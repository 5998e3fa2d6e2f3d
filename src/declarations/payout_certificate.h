#pragma once

#include "declarations/lines.h"
#include "declarations/names.h"

namespace tolvik::declarations {

// The payout certificate TSM: what a person was paid in a period, and the taxes on it.

/// Payment months, both ends included.
struct MonthRange {
    Month first;
    Month last;

    bool contains(Month month) const { return first <= month && month <= last; }
};

struct PayoutCertificate {
    /// The income of one type, in whole kroons.
    struct Income {
        QString vmliik; ///< the type's name
        QString liik;   ///< its code
        Number summa;
        Number tmax; ///< its share of the income tax
    };

    QString number;                      ///< of the certificate
    QString firmavald;                   ///< the company's municipality
    QString liik = "Palk ja muud tasud"; ///< what was paid
    QDate algus, lopp;                   ///< the period
    QString nimi;
    qint64 isikukood = 0;
    QString addr;     ///< address
    QString vald;     ///< municipality
    Number bruto;     ///< paid in all
    Number tulum;     ///< income tax
    Number elatis;    ///< deductions before income tax
    Number sotssumma; ///< base of social tax
    Number sotsmaks;  ///< social tax accrued
    Number msotsmaks; ///< and paid
    Number tk_summa, tk_alsum, kp_summa;
    Number aymaks;      ///< trade-union fee
    QString aynimi;     ///< its recipient
    qint64 ayrkood = 0; ///< and their code
    std::vector<Income> incomes;
};

/// The payouts of the active year and the one before, by personal code, which outlives a change of person number.
class PayoutHistory {
public:
    explicit PayoutHistory(Company& company);

    /// Everybody who was paid, by name.
    const std::vector<ListedName>& persons() const { return persons_; }
    /// With the corrections of those months. The period's days are left to the caller.
    PayoutCertificate certificate(const ListedName& person, const MonthRange& months) const;

private:
    /// The income lines, with the tax withheld shared among them by the months and corrections that paid them.
    std::vector<PayoutCertificate::Income> incomesOf(const Lisa1& total, const std::vector<Lisa1>& parts) const;

    Company& company_;
    std::map<QString, QString> typeNames_;
    std::vector<ListedName> persons_;
    std::map<qint64, std::vector<Vmaks>> payouts_;
    std::map<qint64, std::vector<Parand>> corrections_;
};

enum class Recipient { Person, Payee };

/// The totals of one person or payee number over whole months, without corrections and income types.
PayoutCertificate plainCertificate(Company& company, Recipient kind, int number, const MonthRange& months);
/// Keeps the company's municipality for the next certificates.
void saveMunicipality(Company& company, const QString& municipality);

} // namespace tolvik::declarations
