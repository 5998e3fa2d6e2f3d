#include "reports/wage_fund.h"

#include "company/income_tax.h"
#include "records/pays.h"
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

std::map<Place, Konto> chartOfAccounts(Company& company)
{
    return keyedBy(company.table<Konto>().all(), placeOf<Konto>);
}

FundShare named(FundShare share, const Konto& account)
{
    share.konto = account.konto;
    share.osakond = account.osakond;
    share.nimi = account.nimi;
    return share;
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

/// What the month pays, with its vacation pay and every other pay once. The rate pays have accounts of their own.
Number contractGross(const Tariif& pay)
{
    return pay.brutopalk + pay.polebrutos - pay.puhkus + pay.puhk_vm - pay.abi_sum - pay.tykitasu;
}

std::map<Place, FundShare> grossByPlace(Company& company)
{
    const Rounding kroonix = company.rounding();
    const auto calculations = keyedBy(company.table<Tariif>().all(), &Tariif::ik);
    std::map<int, Place> contractPlaces;
    std::map<Place, FundShare> shares;
    for (const Leping& contract : company.table<Leping>().all()) {
        if (!calculations.contains(contract.ik) || !contractPlaces.emplace(contract.ik, placeOf(contract)).second)
            continue;
        const Tariif& pay = calculations.at(contract.ik);
        shares[placeOf(contract)] +=
            {.summa = contractGross(pay), .tunde = pay.pohitund, .sotsvaba = pay.sotsvaba, .ravivaba = pay.ravivaba};
    }
    for (const RatePay& pay : ratePays(company)) {
        const bool hasAccount = !pay.place.first.isEmpty();
        if (hasAccount || contractPlaces.contains(pay.ik))
            shares[hasAccount ? pay.place : contractPlaces.at(pay.ik)] +=
                {.summa = pay.isTimeRate ? kroonix(pay.amount) : pay.amount, .tunde = pay.hours};
    }
    return shares;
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
    return {{.nimi = "Avansid", .summa = paidAs(InterimKind::Advance)},
            {.nimi = "Vahepealne väljamaks", .summa = paidAs(InterimKind::Interim)},
            {.nimi = "Ülekanded hoiustele", .summa = transferredPay(company)},
            {.nimi = "Tulumaks", .summa = sum(calculations, &Tariif::tulumaks)}};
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
    const auto rates = company.settings<Sotsmaks>();
    const auto taxed = [&, kroonix = company.rounding()](FundShare share) {
        share.sotsmaks = kroonix((share.summa - share.sotsvaba).percent(rates.sots_maks));
        share.ravimaks = kroonix((share.summa - share.ravivaba).percent(rates.ravi_maks));
        return share;
    };
    const auto gross = grossByPlace(company);
    std::vector<FundShare> shares;
    FundShare total;
    for (const auto& [place, account] : chartOfAccounts(company))
        total += shares.emplace_back(named(taxed(lookUp(gross, place)), account));

    // The rounding difference goes to the last account that gets a line, so that the printed lines add up.
    const auto last = std::find_if(shares.rbegin(), shares.rend(), [](const FundShare& row) { return row.summa > 0; });
    if (last != shares.rend())
        *last +=
            {.sotsmaks = taxed(total).sotsmaks - total.sotsmaks, .ravimaks = taxed(total).ravimaks - total.ravimaks};
    return shares;
}

std::vector<FundShare> payByAccount(Company& company)
{
    const Number rate = company.settings<Sotsmaks>().sots_maks;
    const auto types = keyedBy(company.table<Tliik>().all(), &Tliik::id);
    storeSocialTaxOfPays(company, types, rate);

    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    std::map<Place, FundShare> sums;
    const auto add = [&](int ik, const Place& own, const FundShare& share) {
        const Place place = own.first.isEmpty() ? placeOf(lookUp(contracts, ik)) : own;
        sums[place.first.isEmpty() ? Place() : place] += share;
    };
    for (const Tariif& pay : company.table<Tariif>().all()) {
        const Number amount = contractGross(pay) - pay.tasud - pay.lapsepuhk;
        if (contracts.contains(pay.ik))
            add(pay.ik, {}, {.summa = amount, .sotsmaks = amount.percent(rate), .tunde = pay.pohitund});
    }
    for (const RatePay& pay : ratePays(company))
        add(pay.ik, pay.place, {.summa = pay.amount, .sotsmaks = pay.amount.percent(rate), .tunde = pay.hours});
    for (const Tasud& pay : company.table<Tasud>().all()) {
        // A pay type has the account and a one-letter department in a single field.
        const QString& code = lookUp(types, pay.liik).konto;
        add(pay.ik, {code.left(8).trimmed(), code.mid(9, 1).trimmed()}, {.summa = pay.summa, .sotsmaks = pay.sotsmaks});
    }

    std::vector<FundShare> shares;
    for (const auto& [place, account] : chartOfAccounts(company)) {
        if (place.first.isEmpty() || !sums.contains(place))
            continue;
        FundShare& share = shares.emplace_back(named(sums.at(place), account));
        share.sotsmaks = share.sotsmaks.rounded();
    }
    if (const FundShare& unplaced = lookUp(sums, Place()); !unplaced.summa.isZero())
        shares.push_back(unplaced);
    return shares;
}

std::vector<Kinkont> deductionsByAccount(Company& company)
{
    const Month month = company.month();
    const auto chart = chartOfAccounts(company);
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    const auto calculations = keyedBy(company.table<Tariif>().all(), &Tariif::ik);
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    const auto isWithheldFrom = [&](int ik) {
        const QDate end = lookUp(contracts, ik).lopp;
        return !lookUp(calculations, ik).kinnip.isZero() && contracts.contains(ik) &&
               (!end.isValid() || end > month.firstDay());
    };

    std::map<Place, Kinkont> sums;
    for (const Kinnip& deduction : company.table<Kinnip>().all()) {
        if (!isReportedIn(month, deduction))
            continue;
        const Place place = placeOf(lookUp(types, deduction.kpkood));
        if (!types.contains(deduction.kpkood)) {
            company.user().tell(padLeft(QString::number(deduction.kpkood), 3) + " - tundmatu kinnipidamise liik");
        } else if (!chart.contains(place)) {
            company.user().tell(place.first + ' ' + place.second + " - tundmatu konto ja osakond");
        } else if (isWithheldFrom(deduction.ik)) {
            sums[place].summa += deduction.kpsumma;
            if (deduction.enne_tm)
                sums[place].alim_tmaks += tulumax(company, TaxBase::Whole, deduction.kpsumma, month);
        }
    }

    std::vector<Kinkont> lines = linesWithoutAccount(company);
    for (const auto& [place, total] : sums) {
        lines.push_back({{}, place.first, place.second, chart.at(place).nimi, total.summa, 0});
        lines.push_back({{}, place.first, place.second, "Kinnipidamise tulum.", 0, total.alim_tmaks});
    }
    std::erase_if(lines, [](const Kinkont& line) { return line.summa.isZero() && line.alim_tmaks.isZero(); });
    return lines;
}

} // namespace tolvik::reports
