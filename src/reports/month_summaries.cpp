/*
 * Gathers the figures for four month reports from the company's tables: contract dates, daily
 * allowances, the payroll summary and income tax by municipality. The functions share no state,
 * but the summary and the municipal tax both rest on withheldDeductions() and recipientsTax().
 * allowanceLines() and taxByMunicipality() tell the user about data that does not fit together and
 * then go on with the rest. allowanceReportRefusal() is the check that belongs before
 * allowanceLines().
 */
#include "reports/month_summaries.h"

#include "company/income_tax.h"
#include "months/rates.h"
#include "records/absence.h"
#include "registers/persons.h"
#include "registers/recipients.h"
#include "reports/accrual_sheets.h"
#include "reports/deduction_analysis.h"

namespace tolvik::reports {

// One row for each contract, so a person with two contracts appears twice; a contract whose person
// is not in the register is left out.
std::vector<ContractDates> contractDates(Company& company)
{
    const registers::Persons persons(company);
    std::vector<ContractDates> rows;
    for (const Leping& contract : persons.sorted(company.table<Leping>().all()))
        if (const Ik& person = persons[contract.ik]; persons.contains(contract.ik))
            rows.push_back({person.enimi.trimmed(), person.pnimi.trimmed(), contract.algus, contract.lopp});
    return rows;
}

QString allowanceReportRefusal(Company& company)
{
    // The tables are tested in turn and the first empty one gives the text, so only one reason
    // shows at a time.
    if (company.table<Komand>().isEmpty())
        return "     Päevarahasid pole jooksval  \n          kuul sisestatud !";
    if (company.table<Leping>().isEmpty())
        return "   Isikutega ei ole töölepinguid  \n             sõlmitud !";
    if (company.table<Amgrupp>().isEmpty())
        return "   Ametigruppide andmebaas on veel tühi!   ";
    if (company.table<Ametid>().isEmpty())
        return "   Ametite andmebaas on veel tühi!   ";
    return {};
}

std::vector<AllowanceLine> allowanceLines(Company& company, bool byGroup)
{
    const auto groups = occupationGroups(company);
    std::vector<AllowanceLine> lines;
    for (const Komand& allowance : company.table<Komand>().all()) {
        // The line is added before the contract is sought, so an allowance without one stays in
        // the result with code 0 and empty occupation texts. The reference holds only until the
        // next emplace_back().
        AllowanceLine& line = lines.emplace_back(AllowanceLine{allowance});
        const auto contract = company.table<Leping>().find(&Leping::ik, allowance.ik);
        if (!contract) {
            company.user().tell("ISIK " + padLeft(QString::number(allowance.ik), 4) +
                                " PUUDUB ISIKUTE ANDMEBAASIST ! VAJUTAGE KLAHVILE ...");
            continue;
        }
        const Ametid occupation = company.table<Ametid>().lookUp(&Ametid::amkood, contract->amkood);
        line.amkood = contract->amkood;
        line.amnim = occupation.amnim;
        line.amgrupp = occupation.amgrupp.trimmed();
        line.grupinimi = lookUp(groups, line.amgrupp).grupinimi;
    }
    // Without grouping the first key is empty for all lines, so the name decides, then the
    // person's number.
    return sortedBy(std::move(lines), [&](const AllowanceLine& line) {
        return std::tuple(Alphabetical(byGroup ? line.amgrupp : QString()), Alphabetical(line.pnimi, line.enimi),
                          line.ik);
    });
}

PayrollSummary payrollSummary(Company& company)
{
    const auto rows = company.table<Tariif>().all();
    const auto payouts = netPayouts(company);
    const auto ofPayouts = [&](Number NetPayout::*amount) {
        return sum(payouts, [&](const auto& entry) { return entry.second.*amount; });
    };
    PayrollSummary sums;
    sums.sickPay = company.settings<Yparms>().y_hregister ? 0 : sum(rows, &Tariif::haig_vm);
    sums.paidAhead = ofPayouts(&NetPayout::allowancePaid);
    const Number allowances = sum(payouts, [](const auto& entry) { return entry.second.allowance(); });
    // Sick pay must be set before this step, which takes it out. Allowances move from the wages to
    // the other pay, so accrued() counts them once: a gross of 1000 with puhkus 200, sick pay 50
    // and allowances 30 leaves wages of 720.
    sums.wages = sum(rows, &Tariif::brutopalk) - sum(rows, &Tariif::puhkus) - sums.sickPay - allowances;
    sums.otherPay = sum(rows, &Tariif::polebrutos) + allowances;
    sums.vacationPay = sum(rows, &Tariif::puhk_vm);
    // Only rows with vacation pay set count: 300 against a puhkus of 120 puts off 180, while a row
    // with 0 against 90 adds 0, not -90.
    sums.laterVacationPay = company.kroonix(
        sum(rows, [](const Tariif& row) { return row.puhk_vm.isZero() ? 0 : row.puhk_vm - row.puhkus; }));
    sums.incomeTax = sum(rows, &Tariif::tulumaks);
    sums.deductions = sum(rows, &Tariif::kinnip);
    sums.contributions = sum(rows, &Tariif::tk_summa) + sum(rows, &Tariif::kp_summa);
    sums.socialTax = sum(rows, &Tariif::sotsmaks);
    // On the month's insured pay, as the return declares it.
    sums.employerInsurance =
        sum(rows, &Tariif::tk_alsum).percent(months::ratesOf(company, company.month()).tkm_a).rounded();
    sums.toBank = ofPayouts(&NetPayout::toBank);
    if (company.table<Srsaajad>().exists())
        sums.benefits = sum(company.table<Srsaajad>().all(), &Srsaajad::summa);
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month()))
        if (vacation.liik == VacationKind::Additional)
            sums.additionalLeave += vacation.tasu;
    sums.maintenanceTax =
        sum(withheldDeductions(company), [&](const Kinnip& deduction) { return recipientsTax(company, deduction); });
    return sums;
}

std::vector<MunicipalTax> taxByMunicipality(Company& company)
{
    const auto municipalities = keyedBy(company.table<MkLinn>().all(), &MkLinn::mk_linn);
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    // The tax on vacation pay is part of the calculation's. The tax withheld from maintenance is its recipient's; a
    // payee of the register of payees has no municipality, so its tax is named and left out.
    std::map<int, Number> ofPersons;
    for (const Tariif& pay : company.table<Tariif>().all())
        ofPersons[pay.ik] += pay.tulumaks;
    const registers::Recipients recipients(company);
    for (const Kinnip& deduction : withheldDeductions(company)) {
        const Number tax = recipientsTax(company, deduction);
        const registers::Recipient recipient = recipients.of(deduction);
        // A recipient may also have pay of their own; both taxes then meet under one number, 150
        // and 20 making 170.
        if (!tax.isZero() && recipient.isPerson())
            ofPersons[recipient.number] += tax;
        else if (!tax.isZero())
            company.user().tell(" Kinnipidamiste saajal " + recipient.name +
                                " puuduvad andmed linna/valla kohta. \n\n Tulumaks " + tax.toString(2, u',') +
                                " jäi aruandest välja. ");
    }

    std::map<QString, Number> taxes;
    for (const auto& [ik, tax] : ofPersons) {
        const QString number = QString::number(ik);
        const QString& code = lookUp(details, ik).mk_linn;
        // The details are tested first, since without them there is no code to judge. The tax
        // itself is not tested, so a person whose tax is zero is told of too.
        if (!details.contains(ik))
            company.user().tell(" Isikul " + number +
                                " puuduvad andmed linna/valla kohta. \n\n Täiendage isikuandmeid. ");
        else if (!municipalities.contains(code))
            company.user().tell(" Tundmatu linna/valla kood isikuandmetes. \n ISIK: " + padLeft(number, 4) + "  " +
                                company.table<Ik>().lookUp(&Ik::ik, ik).fullName());
        else
            taxes[code] += tax;
    }
    std::vector<MunicipalTax> rows;
    // Only codes found in municipalities got into taxes, so at() finds each one. Sums that come to
    // zero are dropped here.
    for (const auto& [code, tax] : taxes)
        if (!tax.isZero())
            rows.push_back({code, municipalities.at(code).nimi, tax});
    return sortedBy(std::move(rows), [](const MunicipalTax& row) { return Alphabetical(row.nimi); });
}

} // namespace tolvik::reports
