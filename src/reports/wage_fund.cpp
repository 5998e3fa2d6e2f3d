#include "reports/wage_fund.h"

#include "company/income_tax.h"
#include "company/posting_accounts.h"
#include "records/pays.h"
#include "reports/accrual_sheets.h"
#include "reports/deduction_analysis.h"

namespace tolvik::reports {
namespace {

/// Account and department.
using Place = std::pair<QString, QString>;

template <class Row>
Place placeOf(const Row& row)
{
    return {row.konto.trimmed(), row.osakond.trimmed()};
}

/// The row's account and department, each else the posting settings' one.
template <class Row>
Place placeOf(const Row& row, const KSeaded::Row& fallback)
{
    return {orDefault(row.konto, fallback.konto).trimmed(), orDefault(row.osakond, fallback.osakond).trimmed()};
}

/// Where a person's pay goes: the contract's account and department, else the posting settings' of the wage cost, as
/// in the pay analysis and the postings. One without a contract has the settings'.
class ContractPlaces {
public:
    explicit ContractPlaces(Company& company)
        : contracts_(keyedBy(company.table<Leping>().all(), &Leping::ik)),
          fallback_(KSeaded::load(company.folder())[Posting::WageCost])
    {
    }

    Place operator()(int ik) const
    {
        const Leping& contract = lookUp(contracts_, ik);
        return placeOf(contract, fallback_);
    }

private:
    std::map<int, Leping> contracts_;
    KSeaded::Row fallback_;
};

/// The chart by account. Its card has no department: a department is the contract's, or a rate pay kind's. An account
/// that bears pay but that the chart lacks is there without a name, so that no pay is lost.
std::map<QString, Konto> chartOfAccounts(Company& company, const std::map<Place, FundShare>& shares = {})
{
    std::map<QString, Konto> chart;
    for (const Konto& account : company.table<Konto>().all())
        chart.try_emplace(account.konto.trimmed(), account);
    for (const auto& [place, share] : shares)
        chart.try_emplace(place.first, Konto{.konto = place.first});
    return chart;
}

FundShare named(FundShare share, const Place& place, const Konto& account)
{
    share.konto = account.konto;
    share.osakond = place.second;
    share.nimi = account.nimi;
    return share;
}

/// The lines of the accounts of the chart, each account by department; an account without pay has one empty line.
std::vector<FundShare> byChart(const std::map<QString, Konto>& chart, const std::map<Place, FundShare>& shares,
                               bool withEmpty)
{
    std::vector<FundShare> lines;
    for (const auto& [code, account] : chart) {
        const auto first = shares.lower_bound({code, {}});
        const bool hasPay = first != shares.end() && first->first.first == code;
        for (auto share = first; hasPay && share != shares.end() && share->first.first == code; ++share)
            lines.push_back(named(share->second, share->first, account));
        if (!hasPay && withEmpty)
            lines.push_back(named({}, {code, {}}, account));
    }
    return lines;
}

/// A time-rate or piece-rate pay of older data.
struct RatePay {
    int ik;
    /// Its kind's; without an account it goes to the person's contract's.
    Place place;
    Number amount;
    Number hours;
    bool isTimeRate;
};

std::vector<RatePay> ratePays(Company& company)
{
    std::vector<RatePay> pays;
    const auto timeKinds = keyedBy(company.table<Tasuliik>().all(), &Tasuliik::liik);
    for (const Ajatasud& pay : company.table<Ajatasud>().all()) {
        const Number hours = pay.tunde * pay.kuupaev;
        pays.push_back({pay.ik, placeOf(lookUp(timeKinds, pay.liik)), pay.hinne * hours, hours, true});
    }
    const auto pieceKinds = keyedBy(company.table<Tykiliik>().all(), &Tykiliik::tykikood);
    for (const Tykitasu& pay : company.table<Tykitasu>().all())
        pays.push_back({pay.ik, placeOf(lookUp(pieceKinds, pay.tykikood)), pay.summa, 0, false});
    return pays;
}

/// What the month pays, with its vacation pay and every other pay once, but no daily allowance, which is neither pay
/// nor taxed. The rate pays have accounts of their own.
Number contractGross(const Tariif& pay, const std::map<int, NetPayout>& payouts)
{
    return pay.brutopalk + pay.polebrutos - pay.puhkus + pay.puhk_vm - pay.abi_sum - pay.tykitasu -
           lookUp(payouts, pay.ik).allowance();
}

/// The social tax is what the calculation charged; a rate pay of older data, which it does not know, bears the rate,
/// unrounded.
std::map<Place, FundShare> grossByPlace(Company& company)
{
    const Rounding kroonix = company.rounding();
    const Number rate = company.settings<Sotsmaks>().sots_maks;
    const auto payouts = netPayouts(company);
    const ContractPlaces placeOfPerson(company);
    std::map<int, Place> contractPlaces;
    std::map<Place, FundShare> shares;
    for (const Tariif& pay : company.table<Tariif>().all()) {
        const Place place = contractPlaces[pay.ik] = placeOfPerson(pay.ik);
        shares[place] += {.summa = contractGross(pay, payouts),
                          .sotsmaks = pay.sotsmaks,
                          .tunde = pay.pohitund,
                          .sotsvaba = pay.sotsvaba,
                          .ravivaba = pay.ravivaba};
    }
    for (const RatePay& pay : ratePays(company)) {
        const bool hasAccount = !pay.place.first.isEmpty();
        const Number amount = pay.isTimeRate ? kroonix(pay.amount) : pay.amount;
        if (hasAccount || contractPlaces.contains(pay.ik))
            shares[hasAccount ? pay.place : contractPlaces.at(pay.ik)] +=
                {.summa = amount, .sotsmaks = amount.percent(rate), .tunde = pay.hours};
    }
    return shares;
}

/// The rounding difference goes to the last line that is printed, so that the printed lines add up to `total`.
void roundOnLastLine(std::vector<FundShare>& shares, Number FundShare::*amount, const Number& total)
{
    const auto last = std::find_if(shares.rbegin(), shares.rend(), [](const FundShare& row) { return row.summa > 0; });
    if (last != shares.rend())
        (*last).*amount += total - sum(shares, amount);
}

void storeSocialTaxOfPays(Company& company, const std::map<int, Tliik>& types, const Number& rate)
{
    company.table<Tasud>().modifyAll([&](Tasud& pay) {
        if (lookUp(types, pay.liik).sotsmaks)
            pay.sotsmaks = pay.summa.percent(rate);
    });
}

std::vector<Kinkont> linesWithoutAccount(Company& company)
{
    const auto payouts = company.table<Avanss>().where(&Avanss::kuunr, company.month());
    const auto paidAs = [&](InterimKind kind) {
        return sum(payouts, [&](const Avanss& row) { return row.liik == kind ? row.summa : 0; });
    };
    const auto calculations = company.table<Tariif>().all();
    const auto payoutsAhead = netPayouts(company);
    // With the rest of what the calculation withholds or has paid apart, as the payslip names them.
    return {{.nimi = "Avansid", .summa = paidAs(InterimKind::Advance)},
            {.nimi = "Vahepealne väljamaks", .summa = paidAs(InterimKind::Interim)},
            {.nimi = "Puhkusetasu väljamaks",
             .summa = paidAs(InterimKind::VacationPay) + paidAs(InterimKind::AdditionalLeave)},
            {.nimi = "Väljam.päevaraha",
             .summa = sum(payoutsAhead, [](const auto& entry) { return entry.second.allowancePaid; })},
            {.nimi = "Ülekanded hoiustele", .summa = transferredPay(company)},
            {.nimi = "Tulumaks", .summa = sum(calculations, &Tariif::tulumaks)},
            {.nimi = "Töötuskindlustus", .summa = sum(calculations, &Tariif::tk_summa)},
            {.nimi = "Kogumispension", .summa = sum(calculations, &Tariif::kp_summa)}};
}

} // namespace

FundShare& FundShare::operator+=(const FundShare& other)
{
    for (const auto amount : {&FundShare::summa, &FundShare::sotsmaks, &FundShare::ravimaks, &FundShare::tunde,
                              &FundShare::sotsvaba, &FundShare::ravivaba})
        this->*amount += other.*amount;
    return *this;
}

std::vector<FundShare> wageFund(Company& company)
{
    const Number rate = company.settings<Sotsmaks>().ravi_maks;
    const Rounding kroonix = company.rounding();
    const auto gross = grossByPlace(company);
    std::vector<FundShare> shares = byChart(chartOfAccounts(company, gross), gross, true);
    FundShare total;
    for (FundShare& share : shares) {
        total += share;
        share.sotsmaks = kroonix(share.sotsmaks);
        share.ravimaks = kroonix((share.summa - share.ravivaba).percent(rate));
    }
    roundOnLastLine(shares, &FundShare::sotsmaks, kroonix(total.sotsmaks));
    roundOnLastLine(shares, &FundShare::ravimaks, kroonix((total.summa - total.ravivaba).percent(rate)));
    return shares;
}

std::vector<FundShare> payByAccount(Company& company)
{
    const Number rate = company.settings<Sotsmaks>().sots_maks;
    const auto types = keyedBy(company.table<Tliik>().all(), &Tliik::id);
    storeSocialTaxOfPays(company, types, rate);

    const ContractPlaces placeOfPerson(company);
    const auto payouts = netPayouts(company);
    const auto pays = calculatedPays(company);
    const auto paysOf = groupedBy(pays, &Tasud::ik);
    std::map<Place, FundShare> sums;
    const auto add = [&](int ik, const Place& own, const FundShare& share) {
        const Place place = own.first.isEmpty() ? placeOfPerson(ik) : own;
        sums[place.first.isEmpty() ? Place() : place] += share;
    };
    for (const Tariif& pay : company.table<Tariif>().all()) {
        // The pays bear their own social tax on their own lines; the contract's line bears the rest of the charge.
        const Number amount = contractGross(pay, payouts) - pay.tasud;
        const Number tax = pay.sotsmaks - sum(lookUp(paysOf, pay.ik), &Tasud::sotsmaks);
        add(pay.ik, {}, {.summa = amount, .sotsmaks = tax, .tunde = pay.pohitund});
    }
    for (const RatePay& pay : ratePays(company))
        add(pay.ik, pay.place, {.summa = pay.amount, .sotsmaks = pay.amount.percent(rate), .tunde = pay.hours});
    for (const Tasud& pay : pays) {
        // A pay type has the account and a one-letter department in a single field.
        const QString& code = lookUp(types, pay.liik).konto;
        add(pay.ik, {code.left(8).trimmed(), code.mid(9, 1).trimmed()}, {.summa = pay.summa, .sotsmaks = pay.sotsmaks});
    }

    const FundShare unplaced = lookUp(sums, Place());
    sums.erase(Place());
    std::vector<FundShare> shares = byChart(chartOfAccounts(company, sums), sums, false);
    const Number exact = sum(shares, &FundShare::sotsmaks);
    for (FundShare& share : shares)
        share.sotsmaks = share.sotsmaks.rounded();
    roundOnLastLine(shares, &FundShare::sotsmaks, exact.rounded());
    if (!unplaced.summa.isZero())
        shares.push_back(unplaced);
    return shares;
}

std::vector<Kinkont> deductionsByAccount(Company& company)
{
    const auto chart = chartOfAccounts(company);
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    // A type that names no account has the posting settings' of other deductions, as in the deduction analysis.
    const KSeaded::Row fallback = KSeaded::load(company.folder())[Posting::OtherDeductions];
    // All that the calculation withheld is listed: an unknown type or account is told, and kept under its account.
    std::map<Place, Kinkont> sums;
    for (const Kinnip& deduction : withheldDeductions(company)) {
        const Place place = placeOf(lookUp(types, deduction.kpkood), fallback);
        if (!types.contains(deduction.kpkood))
            company.user().tell(padLeft(QString::number(deduction.kpkood), 3) + " - tundmatu kinnipidamise liik");
        else if (!chart.contains(place.first))
            company.user().tell(place.first + ' ' + place.second + " - tundmatu konto ja osakond");
        sums[place].summa += deduction.kpsumma;
        sums[place].alim_tmaks += recipientsTax(company, deduction);
    }

    std::vector<Kinkont> lines = linesWithoutAccount(company);
    for (const auto& [place, total] : sums) {
        lines.push_back({{}, place.first, place.second, lookUp(chart, place.first).nimi, total.summa, 0});
        lines.push_back({{}, place.first, place.second, "Kinnipidamise tulum.", 0, total.alim_tmaks});
    }
    std::erase_if(lines, [](const Kinkont& line) { return line.summa.isZero() && line.alim_tmaks.isZero(); });
    return lines;
}

} // namespace tolvik::reports
