#pragma once

#include "declarations/monthly_income.h"
#include "declarations/payout_certificate.h"
#include "printing/report.h"

namespace tolvik::declarations {

/// The certificate TSM by income type, named `tul` and its year.
printing::Report payoutCertificateSheet(Company& company, const PayoutCertificate& certificate);
/// `tulisik`: the same with one line for all payments.
printing::Report plainCertificateSheet(Company& company, const PayoutCertificate& certificate);
/// `tktoend` or `plktoend`: twelve months of a person.
printing::Report yearCertificateSheet(Company& company, YearCertificate kind, int ik, Month last);
QString titleOf(YearCertificate kind);
/// The income subject to social tax of six months.
printing::Report hlehtkp(Company& company, int ik, const std::vector<TaxedMonth>& months);
/// `TEXREPO1`: the lines of the wage certificate.
printing::Report wageCertificateSheet(Company& company, const QStringList& lines);
/// `mv_kontr`: payouts whose taxes are still to be declared.
printing::Report taxDebtSheet(Company& company, const std::vector<Vmaks>& payouts);

} // namespace tolvik::declarations
