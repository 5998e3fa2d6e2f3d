#include "payout/payout.h"

#include "company/ids.h"
#include "months/rates.h"
#include "payout/carried.h"
#include "payout/payees_tax.h"
#include "payout/statuses.h"
#include "payout/vacation_taxes.h"
#include "registers/persons.h"

namespace tolvik::payout {
namespace {

constexpr Taxability wages{true, true, true, &Vmaks::tulu01};

QString vacationName(VacationKind kind)
{
    return kind == VacationKind::Compensation ? "Puhkuse komp."
           : kind == VacationKind::Additional ? "Lisapuhkus"
                                              : "Puhkus";
}

/// Collects the payable rows of one payout from the person's paid items.
class RowBuilder {
public:
    RowBuilder(Company& company, int ik, int payoutId)
        : company_(company), payoutId_(payoutId),
          items_(filtered(company.table<Vmdet>().where(&Vmdet::ik, ik), &Vmdet::vm_id)),
          isSaved_(std::ranges::count(items_, payoutId, &Vmdet::vm_id) > 0)
    {
    }

    /// `owed` as the person sees it: negative for a withheld deduction. What was paid comes from the items, not from
    /// the source's paid total, which the save and the sort bring into line.
    void add(PayableRow row, const Number& owed)
    {
        const int sign = row.tyyp == ItemKind::DeductionWithheld ? -1 : 1;
        Number paid;
        // A deduction may have had another recipient earlier in the month.
        for (const Vmdet& item :
             row.tyyp == ItemKind::DeductionReceived ? company_.table<Vmdet>().where(&Vmdet::a_id, row.a_id) : items_) {
            if (item.tyyp != row.tyyp || item.a_id != row.a_id)
                continue;
            paid += item.brsumma;
            row.vmax += item.vm_id == payoutId_ ? item.brsumma : 0;
        }
        const Number rest = owed - paid;
        row.onmaxta = rest + row.vmax;
        const bool canTakeBack = row.tyyp == ItemKind::BasePay || row.tyyp == ItemKind::Pay;
        if (!isSaved_ && (canTakeBack || rest * sign > 0))
            row.vmax = rest;
        rows.push_back(std::move(row));
    }

    std::vector<PayableRow> rows;

private:
    Company& company_;
    int payoutId_;
    std::vector<Vmdet> items_;
    bool isSaved_;
};

/// Makes the payout's items those of `rows`, and the paid totals follow.
void saveItems(Company& company, const Vmaks& payout, const std::vector<PayableRow>& rows)
{
    const auto items = company.table<Vmdet>();
    const auto save = [&](const Vmdet& before, ItemKind kind, int source, const Number& amount) {
        const Vmdet item{before, payout.id, kind, source, payout.ik, amount};
        if (item.recno != 0 || !amount.isZero())
            items.save(item);
        settlePaid(company, item);
    };
    auto former = keyedBy(items.where(&Vmdet::vm_id, payout.id),
                          [](const Vmdet& item) { return std::pair(item.tyyp, item.a_id); });
    for (const PayableRow& row : rows) {
        save(lookUp(former, {row.tyyp, row.a_id}), row.tyyp, row.a_id, row.vmax);
        former.erase({row.tyyp, row.a_id});
    }
    // Their sources are gone, and the payout's sum no longer holds them.
    for (const auto& [key, item] : former)
        save(item, item.tyyp, item.a_id, 0);
}

} // namespace

Mvaba taxFreeIn(Company& company, int ik, Month paymentMonth)
{
    const auto table = company.table<Mvaba>();
    std::vector<Mvaba> rows = table.where(&Mvaba::ik, ik, &Mvaba::kuunr, paymentMonth);
    if (rows.empty())
        rows = table.where(&Mvaba::ik, ik);
    Mvaba taxFree;
    for (const Mvaba& row : rows)
        if (taxFree.kuunr != paymentMonth && (row.kuunr == paymentMonth || row.kuunr >= taxFree.kuunr))
            taxFree = row;
    return taxFree;
}

TaxTerms taxTerms(Company& company, int ik, const TaxMonth& month)
{
    const Kaader details = company.table<Kaader>().lookUp(&Kaader::ik, ik);
    const Mvaba taxFree = taxFreeIn(company, ik, month.month);
    const months::ContributionRates contributions = months::contributionRates(month.rates, details, month.month);
    return {.incomeTax = month.rates.tm1,
            .socialTax = month.rates.smmaar,
            .pension = contributions.pension,
            .insurance = contributions.insurance,
            .basicMinimum = month.rates.mvaba,
            .ontr = taxFree.ontr,
            .mvaba_p = taxFree.mvmin,
            .rounding = {month.settings.y_ymar},
            .toFiveCents = month.sheetKind == SheetKind::CashForAll};
}

namespace {

/// The accrual engine's rows, which have no sheet, and those of closed months, whose sheets are archived, keep the
/// taxes that they were declared with.
bool isClosed(Company& company, const Vmaks& payout)
{
    return payout.lehe_id == 0 || payout.kuunr != company.month();
}

auto taxFigures(const Vmaks& payout)
{
    return std::tuple(payout.summa, payout.tulumaks, payout.sotsmaks, payout.kp_summa, payout.tk_summa, payout.ymar,
                      payout.mvaba, payout.ontr);
}

/// Whether the payouts taken together bear the taxes of the month that they make up.
bool bearTheMonthsTaxes(Company& company, int ik, const TaxMonth& month, std::span<const Vmaks> payouts)
{
    const Vmaks total = totalOf(payouts);
    const Vmaks whole = taxed(total, total.summa - total.ymar, {}, taxTerms(company, ik, month));
    const auto taxes = [](const Vmaks& row) {
        return std::tuple(row.tulumaks, row.sotsmaks, row.kp_summa, row.tk_summa);
    };
    return taxes(total) == taxes(whole);
}

} // namespace

std::vector<Vmaks> paidInMonth(Company& company, int ik, Month paymentMonth)
{
    return filtered(company.table<Vmaks>().where(&Vmaks::ik, ik, &Vmaks::vmaks, paymentMonth),
                    [](const Vmaks& row) { return !isRecipientsRow(row); });
}

std::vector<Vmaks> payoutsOfMonth(Company& company, int ik, Month paymentMonth, const MonthFacts& facts)
{
    return sortedBy(paidInMonth(company, ik, paymentMonth), [&](const Vmaks& row) {
        const bool closed = isClosed(company, row);
        const int kind = closed ? 0 : facts.isSent(row.lehe_id) ? 1 : 2;
        return std::tuple(kind, closed ? 0 : facts.sheet(row.lehe_id).kuupaev.toJulianDay(), row.id);
    });
}

namespace {

/// The payouts taxed again in their order, each against those before it; those of closed months keep their figures,
/// and so do those that have gone to the bank when `holdSent`.
std::vector<Vmaks> taxedInOrder(Company& company, int ik, TaxMonth month, const std::vector<Vmaks>& payouts,
                                const MonthFacts& facts, bool holdSent)
{
    std::vector<Vmaks> again;
    for (const Vmaks& payout : payouts) {
        again.push_back(payout);
        if (isClosed(company, payout) || (holdSent && facts.isSent(payout.lehe_id)))
            continue;
        month.sheetKind = facts.sheet(payout.lehe_id).tyyp;
        again.back() = taxed(payout, payout.summa - payout.ymar, totalOf(std::span(again).first(again.size() - 1)),
                             taxTerms(company, ik, month));
    }
    return again;
}

} // namespace

std::vector<Retaxed> retaxMonth(Company& company, int ik, Month paymentMonth, const MonthFacts& facts)
{
    const std::vector<Vmaks> payouts = payoutsOfMonth(company, ik, paymentMonth, facts);
    const TaxMonth month{paymentMonth, facts.rates(paymentMonth), facts.settings()};
    // As when the payout that left was the last: each keeps the figures that it was paid with.
    if (bearTheMonthsTaxes(company, ik, month, payouts))
        return {};
    // What the bank was sent stays as it went, as a closed month's payouts do, and those that have not gone carry the
    // month. When none is left that can, the sent ones would have to change, which the caller refuses.
    std::vector<Vmaks> again = taxedInOrder(company, ik, month, payouts, facts, true);
    if (!bearTheMonthsTaxes(company, ik, month, again))
        again = taxedInOrder(company, ik, month, payouts, facts, false);
    std::vector<Retaxed> changed;
    for (std::size_t i = 0; i < payouts.size(); ++i)
        if (taxFigures(again[i]) != taxFigures(payouts[i]))
            changed.push_back({payouts[i], company.table<Vmaks>().save(again[i])});
    return changed;
}

namespace {

constexpr auto sentRefusal = "Toimingut ei tehtud, sest muutuksid juba panka saadetud väljamaksed:\n";

/// "Kask, Kai  leht 12  20.04.2004", for each payout.
QStringList namesOf(Company& company, const std::vector<Vmaks>& payouts)
{
    const registers::Persons persons(company);
    const auto sheets = keyedBy(company.table<Vmleht>().all(), &Vmleht::id);
    QStringList lines;
    for (const Vmaks& payout : payouts) {
        const Vmleht& sheet = lookUp(sheets, payout.lehe_id);
        const QString number = sheet.nimi.trimmed();
        lines << persons[payout.ik].listName() + "  leht " + (number.isEmpty() ? "" : number + "  ") +
                     dateText(sheet.kuupaev);
    }
    return lines;
}

std::vector<Vmaks> storedNow(const std::vector<Retaxed>& changed)
{
    std::vector<Vmaks> payouts;
    payouts.reserve(changed.size());
    for (const Retaxed& change : changed)
        payouts.push_back(change.now);
    return payouts;
}

} // namespace

Refusal refuseSent(Company& company, const std::vector<Vmaks>& payouts)
{
    return refuseSent(company, payouts, MonthFacts(company));
}

Refusal refuseSent(Company& company, const std::vector<Vmaks>& payouts, const MonthFacts& facts)
{
    const auto sent = filtered(payouts, [&](const Vmaks& payout) { return facts.isSent(payout.lehe_id); });
    if (sent.empty())
        return {};
    return sentRefusal + namesOf(company, sent).join('\n');
}

Retaxing retaxMonths(Company& company, const std::set<std::pair<int, Month>>& months)
{
    return retaxMonths(company, months, MonthFacts(company));
}

Retaxing retaxMonths(Company& company, const std::set<std::pair<int, Month>>& months, const MonthFacts& facts)
{
    Retaxing result;
    for (const auto& [ik, month] : months) {
        std::ranges::move(retaxMonth(company, ik, month, facts), std::back_inserter(result.changed));
        // What a payout of a vacation of the month would withhold follows the month's payouts, and so does what the
        // payees of the person's deductions bear.
        retaxVacations(company, ik, facts);
        settlePayeesTax(company, ik, month, facts);
    }
    result.refusal = refuseSent(company, storedNow(result.changed), facts);
    return result;
}

namespace {

constexpr auto closedRefusal = "Maksumäärasid ei muudetud, sest nende isikute selle kuu väljamaksed on tehtud "
                               "suletud kuus ega saa enam muutuda:\n";

/// The persons whose months the payouts that hold still leave without the month's taxes.
Refusal refuseUnborne(Company& company, const std::set<std::pair<int, Month>>& months, const MonthFacts& facts)
{
    const registers::Persons persons(company);
    QStringList names;
    for (const auto& [ik, month] : months) {
        const TaxMonth terms{month, facts.rates(month), facts.settings()};
        if (!bearTheMonthsTaxes(company, ik, terms, payoutsOfMonth(company, ik, month, facts)))
            names << persons[ik].listName() + "  " + month.title();
    }
    return names.isEmpty() ? Refusal() : Refusal(closedRefusal + names.join('\n'));
}

/// What the payouts that have gone to the bank passed on to taxed payees, by payout and deduction, at the rates now.
std::map<std::pair<int, int>, Number> passedOnBySent(Company& company, const std::set<std::pair<int, Month>>& months)
{
    const MonthFacts facts(company);
    const registers::Recipients recipients(company);
    std::map<std::pair<int, int>, Number> passed;
    for (const auto& [ik, month] : months)
        for (const Vmaks& payout : payoutsOfMonth(company, ik, month, facts))
            if (facts.isSent(payout.lehe_id))
                for (const PassedOn& each : passedOnToPayees(company, payout, recipients))
                    passed[{payout.id, each.deduction}] = each.amount;
    return passed;
}

} // namespace

std::function<months::RatesAnswer()> answerToRates(Company& company, Month paymentMonth)
{
    // A month without rates of its own takes the last row's, which these may be.
    std::map<Month, bool> readsThem;
    const auto reads = [&](Month month) {
        const auto [known, added] = readsThem.try_emplace(month);
        if (added)
            known->second = month == paymentMonth || months::ratesOf(company, month).recno == 0;
        return known->second;
    };
    std::set<std::pair<int, Month>> months;
    for (const Vmaks& payout :
         company.table<Vmaks>().select(&Vmaks::vmaks, [&](Month month) { return month >= company.month(); }))
        if (!isRecipientsRow(payout) && reads(payout.vmaks))
            months.emplace(payout.ik, payout.vmaks);
    // What a vacation's payout would withhold reads the rates of the month that pays it.
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month()))
        months.emplace(vacation.ik, paymentMonth);
    // What a file sent a taxed payee bears the payee's tax at the rates it was sent with.
    return [&company, months, passed = passedOnBySent(company, months)]() -> months::RatesAnswer {
        const MonthFacts facts(company);
        Retaxing retaxed = retaxMonths(company, months, facts);
        if (!retaxed.refusal && passedOnBySent(company, months) != passed)
            retaxed.refusal = "Maksumäärasid ei muudetud, sest muutuks see, mis juba panka saadetud väljamaksed "
                              "kinnipidamiste saajatele edasi andsid.";
        // Those of a closed month were declared as they are: where only they are left to bear the month, it cannot
        // change.
        if (!retaxed.refusal)
            retaxed.refusal = refuseUnborne(company, months, facts);
        return {std::move(retaxed.refusal), retaxNotice(company, retaxed.changed)};
    };
}

QString retaxNotice(Company& company, const std::vector<Retaxed>& changed)
{
    if (changed.empty())
        return {};
    QStringList lines = namesOf(company, storedNow(changed));
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const auto& [was, now] = changed[i];
        lines[static_cast<qsizetype>(i)] += ": neto oli " + company.format(was.net()) + ", nüüd " +
                                            company.format(now.net()) + "; tulumaks oli " +
                                            company.format(was.tulumaks) + ", nüüd " + company.format(now.tulumaks);
    }
    return "Kuu maksud arvutati ümber. Muutusid väljamaksed:\n" + lines.join('\n');
}

Paymaster::Paymaster(Company& company, const Vmleht& sheet)
    : company_(company), books_(company), sheet_(sheet), paymentMonth_(Month::of(sheet.kuupaev)),
      rates_(months::ratesOrLast(company, paymentMonth_)), settings_(company.settings<Yparms>()),
      onSheet_(keyedBy(company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id), &Vmaks::ik)),
      paidInMonth_(groupedBy(filtered(company.table<Vmaks>().where(&Vmaks::vmaks, paymentMonth_),
                                      [](const Vmaks& row) { return !isRecipientsRow(row); }),
                             &Vmaks::ik))
{
}

std::vector<PayableRow> Paymaster::teevmd(int ik, int payoutId) const
{
    Accruals accruals = books_.accrualsOf(ik);
    // What this payout has passed on stays on it, also when the deduction has since got another recipient.
    for (const Vmdet& item : company_.table<Vmdet>().where(&Vmdet::ik, ik))
        if (item.tyyp == ItemKind::DeductionReceived && item.vm_id == payoutId && !item.brsumma.isZero())
            if (const auto row = company_.table<Kinnip>().find(&Kinnip::id, item.a_id); row && row->kellele != ik)
                accruals.received.push_back(*row);

    RowBuilder builder(company_, ik, payoutId);
    if (accruals.basePay.recno != 0)
        builder.add({.nimetus = "Põhipalk", .tyyp = ItemKind::BasePay, .taxes = wages}, accruals.basePay.brutopalk);
    for (const Tasud& pay : accruals.pays) {
        const Tliik& type = books_.types()[pay.liik];
        const Taxability taxes{type.tulumaks, type.sotsmaks, type.tootus,
                               type.tulumaks ? incomeField(type.tululiik) : nullptr};
        builder.add({.nimetus = type.liik, .tyyp = ItemKind::Pay, .a_id = pay.id, .taxes = taxes}, pay.summa);
    }
    for (const Puhkused& vacation : accruals.vacations) {
        const Taxability taxes = vacation.liik == VacationKind::Additional
                                     ? Taxability{.income = true, .incomeType = incomeField(settings_.y_lpuhktl)}
                                     : wages;
        builder.add({.nimetus = vacationName(vacation.liik),
                     .tyyp = ItemKind::VacationPay,
                     .a_id = vacation.id,
                     .taxes = taxes},
                    vacation.tasu);
    }
    for (Kinnip& row : accruals.received) {
        row.kpsumma = books_.percentageOf(row);
        const Taxability taxes{.income = company_.table<Kaader>().lookUp(&Kaader::ik, ik).kptulum,
                               .incomeType = &Vmaks::tulu04};
        builder.add({.nimetus = books_.deductionType(row).kpnimi,
                     .tyyp = ItemKind::DeductionReceived,
                     .a_id = row.id,
                     .taxes = taxes},
                    row.kpsumma);
        if (row.kellele != ik)
            builder.rows.back().onmaxta = builder.rows.back().vmax;
    }
    for (Kinnip& row : accruals.withheld) {
        row.kpsumma = books_.percentageOf(row);
        const Kpliik& type = books_.deductionType(row);
        const Taxability taxes{.income = row.enne_tm,
                               .unionRecipient = type.ktyyp == DeductionKind::UnionFee ? row.kellele : 0};
        builder.add({.nimetus = type.kpnimi, .tyyp = ItemKind::DeductionWithheld, .a_id = row.id, .taxes = taxes},
                    -row.kpsumma);
    }
    return std::move(builder.rows);
}

TaxTerms Paymaster::termsFor(int ik) const
{
    return taxTerms(company_, ik, {paymentMonth_, rates_, settings_, sheet_.tyyp});
}

Payout Paymaster::open(int ik) const
{
    const Vmaks& stored = lookUp(onSheet_, ik);
    const auto others = filtered(lookUp(paidInMonth_, ik), [&](const Vmaks& row) { return row.recno != stored.recno; });
    return {ik, stored, teevmd(ik, stored.id), totalOf(others), termsFor(ik)};
}

void Paymaster::saveTaxFree(const Payout& payout) const
{
    const auto table = company_.table<Mvaba>();
    Mvaba row{.ik = payout.ik, .kuunr = paymentMonth_, .mvmin = payout.terms.mvaba_p, .ontr = payout.terms.ontr};
    const std::vector<Mvaba> stored = table.where(&Mvaba::ik, payout.ik, &Mvaba::kuunr, paymentMonth_);
    row.recno = stored.empty() ? 0 : stored.front().recno;
    table.save(row);
}

Retaxing Paymaster::save(const Payout& payout) const
{
    return company_.transact([&] { return save(payout, MonthFacts(company_)); });
}

Retaxing Paymaster::save(const Payout& payout, const MonthFacts& facts) const
{
    return company_.transact([&] {
        // What it pays is what the bank was sent.
        if (facts.isSent(sheet_.id))
            return Retaxing{.refusal = sheetSent};
        saveTaxFree(payout);
        const bool isNew = payout.stored.recno == 0;
        Vmaks row = payout.amounts();
        row.recno = payout.stored.recno;
        row.id = isNew ? getkey<Vmaks>(company_) : payout.stored.id;
        row.ik = payout.ik;
        row.lehe_id = sheet_.id;
        row.kuunr = isNew ? company_.month() : payout.stored.kuunr;
        row.vmaks = paymentMonth_;
        company_.table<Vmaks>().save(row);

        saveItems(company_, row, payout.rows);
        // The payable rows were offered with the present amounts of percentage deductions.
        Accruals accruals = books_.accrualsOf(payout.ik);
        for (Kinnip& deduction : accruals.received)
            books_.kparvut(deduction);
        for (Kinnip& deduction : accruals.withheld)
            books_.kparvut(deduction);
        settleStatus(books_, payout.ik);
        // A payout re-saved at less, down to nothing, may leave the others of the month bearing taxes on what it no
        // longer pays.
        return retaxMonths(company_, {{payout.ik, paymentMonth_}}, facts);
    });
}

void vm_kustut(Company& company, const Vmaks& payout)
{
    company.transact([&] {
        for (Vmdet& item : company.table<Vmdet>().where(&Vmdet::vm_id, payout.id)) {
            item.ik = payout.ik;
            company.table<Vmdet>().remove(item);
            settlePaid(company, item);
        }
        company.table<Vmaks>().remove(payout);
        registers::setPayoutStatus(company, payout.ik, PayoutStatus::Unknown);
    });
}

} // namespace tolvik::payout
