/*
 * Builds certificates of what a person or payee was paid and what was withheld. PayoutHistory
 * loads type names, corrections and two years of payouts once, grouped by personal code, and
 * certificate() then selects a period from them. Its tax is divided among the income types by
 * taxShares and brought to whole kroons by roundedKeepingTotal. plainCertificate goes straight to
 * the journal by number and gives no breakdown by type.
 */
#include "declarations/payout_certificate.h"

#include "declarations/tax_return.h"
#include "payout/taxes.h"
#include "records/codes.h"
#include "records/pays.h"
#include "registers/persons.h"

namespace tolvik::declarations {
namespace {

/// Who a journal row's number was in the month of its accrual.
class Identities {
public:
    explicit Identities(Company& company) : active_(company.month()), present_(company)
    {
        for (const Archived<Ik>& person : company.archive<Ik>().all()) {
            const ListedName name = ListedName::of(person);
            archived_.try_emplace({person.ik, person.kuunr}, name);
            // The fallback for a month that the archive lacks: the first archived record of the
            // number, whichever month it is from.
            archived_.try_emplace({person.ik, anyMonth}, name);
        }
    }

    std::optional<ListedName> of(const Vmaks& payout) const
    {
        // Rows of the active month, or all rows when there is no archive, take the present name.
        // Others try their own month and then the fallback; nullopt makes the constructor leave
        // the payout out.
        if (payout.kuunr == active_ || archived_.empty()) {
            ListedName name = ListedName::of(present_[payout.ik]);
            name.ik = payout.ik;
            return name;
        }
        for (const Month month : {payout.kuunr, anyMonth})
            if (const auto found = archived_.find({payout.ik, month}); found != archived_.end())
                return found->second;
        return std::nullopt;
    }

private:
    // A blank month serves as the key for "whichever month", beside the real ones in the same map.
    static constexpr Month anyMonth{};

    Month active_;
    registers::Persons present_;
    std::map<std::pair<int, Month>, ListedName> archived_;
};

/// Each income type's part of the tax withheld. A month's payouts are taxed together, so a month that paid one type
/// withheld its tax on that type, and one that paid several on each in proportion to its sum; a correction likewise
/// by itself. What a part withheld on no income is shared as the rest is.
std::vector<Number> taxShares(const std::vector<size_t>& types, const std::vector<Lisa1>& parts)
{
    // Incomes of 600 and 400 with a tax of 260 get 156 and 104. The shares stay in the order of
    // `types`, which incomesOf relies on.
    std::vector<Number> shares(types.size());
    Number unshared;
    for (const Lisa1& paid : parts) {
        Number paidSum;
        for (const size_t type : types)
            paidSum += paid.*incomeFields<Lisa1>[type];
        // A part without income in these types would divide by zero, so its tax is set aside for
        // the end.
        if (paidSum.isZero()) {
            unshared += paid.tulumaks;
            continue;
        }
        for (size_t line = 0; line < types.size(); ++line)
            shares[line] += paid.tulumaks * (paid.*incomeFields<Lisa1>[types[line]]) / paidSum;
    }
    if (unshared.isZero())
        return shares;
    // Taken before the loop changes the shares. With 156 and 104, another 26 is split into 15.6
    // and 10.4; when nothing was shared, each type gets 13.
    const Number sharedSum = sum(shares, std::identity());
    const Number lines(static_cast<qint64>(shares.size()));
    for (Number& share : shares)
        share += sharedSum.isZero() ? unshared / lines : unshared * share / sharedSum;
    return shares;
}

Number floorOf(const Number& amount)
{
    const Number whole = amount.truncated();
    // Truncation goes towards zero, so a negative amount needs one less: -2.5 becomes -3.
    return whole > amount ? whole - 1 : whole;
}

/// Whole kroons that add up to `total`: each share's floor, and the kroons still missing to the largest remainders.
std::vector<Number> roundedKeepingTotal(const std::vector<Number>& shares, const Number& total)
{
    std::vector<Number> whole;
    std::vector<size_t> byRemainder;
    for (size_t line = 0; line < shares.size(); ++line) {
        whole.push_back(floorOf(shares[line]));
        byRemainder.push_back(line);
    }
    // Shares of 10.6, 20.7 and 30.4 with a total of 62 have floors of 60. The two missing kroons
    // go to .7 and .6, giving 11, 21 and 30. The stable sort favours the earlier line when
    // remainders are equal.
    std::ranges::stable_sort(byRemainder, std::greater<>(), [&](size_t line) { return shares[line] - whole[line]; });
    Number missing = total - sum(whole, std::identity());
    // The shares add up to the unrounded total, so their floors come short of it by fewer kroons than there are lines.
    for (size_t next = 0; missing > 0; ++next, missing -= 1)
        whole[byRemainder[next]] += 1;
    return whole;
}

void putAddress(Company& company, int ik, PayoutCertificate& certificate)
{
    const Kaader details = company.table<Kaader>().lookUp(&Kaader::ik, ik);
    certificate.addr = details.kaadress;
    certificate.vald = details.mk_linn;
}

} // namespace

PayoutHistory::PayoutHistory(Company& company) : company_(company)
{
    for (const Tululiik& type : company.installation().shipped<Tululiik>())
        typeNames_.try_emplace(type.tulukood, type.lyhinimi);
    // The corrections table need not exist; corrections_ then stays empty.
    if (company.table<Parand>().exists())
        corrections_ = groupedBy(company.table<Parand>().all(),
                                 [](const Parand& row) { return numberIn(row.isikukood).toInt64(); });

    const int year = company.month().year();
    // Payouts cover the previous and the active year by month of payment. An earlier period finds
    // none, although the corrections are loaded for all months.
    const MonthRange years{{year - 1, 1}, {year, 12}};
    const Identities identities(company);
    std::map<qint64, ListedName> latestNames;
    for (Vmaks& payout :
         company.table<Vmaks>().select(&Vmaks::vmaks, [&](Month month) { return years.contains(month); })) {
        if (const auto person = identities.of(payout)) {
            // Each payout overwrites the name, so the last one read decides it. Grouping by
            // personal code keeps someone together whose number or name changed.
            latestNames[person->isikukood] = *person;
            payouts_[person->isikukood].push_back(payout);
        }
    }
    for (const auto& [code, name] : latestNames)
        persons_.push_back(name);
    persons_ = sortedBy(std::move(persons_), ListedName::byName);
}

PayoutCertificate PayoutHistory::certificate(const ListedName& person, const MonthRange& months) const
{
    PayoutCertificate certificate{.nimi = person.nimi, .isikukood = person.isikukood};
    putAddress(company_, person.ik, certificate);
    // The journal's rows by the month that paid them, each correction by itself.
    std::map<Month, Lisa1> paidIn;
    Number taxable;
    int tradeUnion = 0;
    for (const Vmaks& payout : lookUp(payouts_, person.isikukood)) {
        if (!months.contains(payout.vmaks))
            continue;
        addAmounts(paidIn[payout.vmaks], amountsOf(payout));
        taxable += payout.tmms;
        certificate.aymaks += payout.aymaks;
        // The first trade union code found in the period is kept, while the fees of all its rows
        // are added.
        if (tradeUnion == 0)
            tradeUnion = payout.aykood;
    }
    std::vector<Lisa1> parts;
    std::ranges::copy(std::views::values(paidIn), std::back_inserter(parts));
    for (const Parand& correction : lookUp(corrections_, person.isikukood))
        if (months.contains(correction.kuunr))
            parts.push_back(amountsOf(correction));
    const Lisa1 total = totalOf(parts);

    // The union is looked up by its number among the persons. A match for 0 is ignored, since 0
    // means that no row had a code.
    if (const auto recipient = company_.table<Ik>().find(&Ik::ik, tradeUnion); recipient && tradeUnion != 0) {
        certificate.aynimi = recipient->fullName();
        certificate.ayrkood = recipient->isikukood;
    }
    // Each part is rounded before adding: 100.4 and 50.4 make 150, not 151.
    certificate.bruto = taxable.rounded() + total.ennetm.rounded();
    certificate.tulum = total.tulumaks.rounded();
    certificate.elatis = total.ennetm;
    certificate.sotssumma = total.sotsm_tulu.rounded();
    certificate.sotsmaks = certificate.msotsmaks = total.sotsmaks.rounded();
    certificate.tk_summa = total.tk_summa;
    certificate.tk_alsum = total.tk_alsum;
    certificate.kp_summa = total.kp_summa;
    certificate.incomes = incomesOf(total, parts);
    return certificate;
}

std::vector<PayoutCertificate::Income> PayoutHistory::incomesOf(const Lisa1& total,
                                                                const std::vector<Lisa1>& parts) const
{
    std::vector<PayoutCertificate::Income> incomes;
    std::vector<size_t> types;
    for (size_t type = 0; type < incomeFields<Lisa1>.size(); ++type)
        if (const Number& amount = total.*incomeFields<Lisa1>[type]; !amount.isZero()) {
            // Both lists grow together, so the tax at a position belongs to the income at the same
            // position. The tax of 0 is replaced below.
            incomes.push_back({lookUp(typeNames_, incomeCode(type)), incomeCode(type), amount.rounded(), 0});
            types.push_back(type);
        }
    if (incomes.empty())
        return {};
    // Sharing out the rounded total makes the rows add up to the certificate's `tulum`. With no
    // income there are no rows, even if tax was withheld.
    const std::vector<Number> taxes = roundedKeepingTotal(taxShares(types, parts), total.tulumaks.rounded());
    for (size_t line = 0; line < incomes.size(); ++line)
        incomes[line].tmax = taxes[line];
    return incomes;
}

PayoutCertificate plainCertificate(Company& company, Recipient kind, int number, const MonthRange& months)
{
    const Vmaks total =
        payout::totalOf(filtered(company.table<Vmaks>().where(&Vmaks::ik, number), [&](const Vmaks& payout) {
            // A payee's rows must name a debtor, because a person may have the same number.
            return months.contains(payout.vmaks) && (kind == Recipient::Person || payout.kellelt != 0);
        }));
    PayoutCertificate certificate{.algus = months.first.firstDay(),
                                  .lopp = months.last.lastDay(),
                                  .bruto = total.tmms.rounded() + total.ennetm.rounded(),
                                  .tulum = total.tulumaks.rounded()};
    if (kind == Recipient::Payee) {
        const Kellele payee = company.table<Kellele>().lookUp(&Kellele::kellele, number);
        certificate.liik = "Saadud elatis enne tulumaksu kinnipidamist";
        certificate.nimi = payee.nimi;
        certificate.isikukood = payee.isikukood;
        certificate.addr = payee.aadress;
        // Payees leave here, without the social tax amounts and the `Kaader` address that persons
        // get.
        return certificate;
    }
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, number);
    certificate.nimi = person.fullName();
    certificate.isikukood = person.isikukood;
    putAddress(company, number, certificate);
    certificate.elatis = total.ennetm;
    certificate.sotssumma = total.smms.rounded();
    // Computed from the unrounded base at the rate in the settings, whereas
    // PayoutHistory::certificate adds up the tax in the rows.
    certificate.sotsmaks = certificate.msotsmaks = total.smms.percent(company.settings<Sotsmaks>().sots_maks).rounded();
    return certificate;
}

void saveMunicipality(Company& company, const QString& municipality)
{
    company.transact([&] {
        // The record is reread so that only the municipality changes.
        Maksaru signers = signersOf(company);
        signers.mar_firmavald = municipality;
        company.save(signers);
    });
}

} // namespace tolvik::declarations
