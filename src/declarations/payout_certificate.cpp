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
            archived_.try_emplace({person.ik, anyMonth}, name);
        }
    }

    std::optional<ListedName> of(const Vmaks& payout) const
    {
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
    static constexpr Month anyMonth{};

    Month active_;
    registers::Persons present_;
    std::map<std::pair<int, Month>, ListedName> archived_;
};

void putAddress(Company& company, int ik, PayoutCertificate& certificate)
{
    const Kaader details = company.table<Kaader>().lookUp(&Kaader::ik, ik);
    certificate.addr = details.kaadress;
    certificate.vald = details.mk_linn;
}

} // namespace

PayoutHistory::PayoutHistory(Company& company) : company_(company), taxRate_(declarationRates(company).tm1)
{
    for (const Tululiik& type : company.installation().shipped<Tululiik>())
        typeNames_.try_emplace(type.tulukood, type.lyhinimi);
    if (company.table<Parand>().exists())
        corrections_ = groupedBy(company.table<Parand>().all(),
                                 [](const Parand& row) { return numberIn(row.isikukood).toInt64(); });

    const int year = company.month().year();
    const MonthRange years{{year - 1, 1}, {year, 12}};
    const Identities identities(company);
    std::map<qint64, ListedName> latestNames;
    for (Vmaks& payout :
         company.table<Vmaks>().select(&Vmaks::vmaks, [&](Month month) { return years.contains(month); })) {
        if (const auto person = identities.of(payout)) {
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
    Lisa1 total;
    Number taxable;
    int tradeUnion = 0;
    for (const Vmaks& payout : lookUp(payouts_, person.isikukood)) {
        if (!months.contains(payout.vmaks))
            continue;
        addAmounts(total, amountsOf(payout));
        taxable += payout.tmms;
        certificate.aymaks += payout.aymaks;
        if (tradeUnion == 0)
            tradeUnion = payout.aykood;
    }
    for (const Parand& correction : lookUp(corrections_, person.isikukood))
        if (months.contains(correction.kuunr))
            addAmounts(total, amountsOf(correction));

    if (const auto recipient = company_.table<Ik>().find(&Ik::ik, tradeUnion); recipient && tradeUnion != 0) {
        certificate.aynimi = recipient->fullName();
        certificate.ayrkood = recipient->isikukood;
    }
    certificate.bruto = taxable.rounded() + total.ennetm.rounded();
    certificate.tulum = total.tulumaks.rounded();
    certificate.elatis = total.ennetm;
    certificate.sotssumma = total.sotsm_tulu.rounded();
    certificate.sotsmaks = certificate.msotsmaks = total.sotsmaks.rounded();
    certificate.tk_summa = total.tk_summa;
    certificate.tk_alsum = total.tk_alsum;
    certificate.kp_summa = total.kp_summa;
    certificate.incomes = incomesOf(total);
    return certificate;
}

std::vector<PayoutCertificate::Income> PayoutHistory::incomesOf(const Lisa1& total) const
{
    std::vector<PayoutCertificate::Income> incomes;
    for (size_t type = 0; type < incomeFields<Lisa1>.size(); ++type)
        if (const Number& amount = total.*incomeFields<Lisa1>[type]; !amount.isZero())
            incomes.push_back({lookUp(typeNames_, incomeCode(type)), incomeCode(type), amount.rounded(),
                               amount.rounded().percent(taxRate_).rounded()});
    if (incomes.empty())
        return {};
    // The tax-free amounts lower the tax on wages; without wages the last line makes the taxes add up.
    auto& balancing = total.tulu01.isZero() ? incomes.back() : incomes.front();
    balancing.tmax += total.tulumaks.rounded() - sum(incomes, &PayoutCertificate::Income::tmax);
    return incomes;
}

PayoutCertificate plainCertificate(Company& company, Recipient kind, int number, const MonthRange& months)
{
    const Vmaks total =
        payout::totalOf(filtered(company.table<Vmaks>().where(&Vmaks::ik, number), [&](const Vmaks& payout) {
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
        return certificate;
    }
    const Ik person = company.table<Ik>().lookUp(&Ik::ik, number);
    certificate.nimi = person.fullName();
    certificate.isikukood = person.isikukood;
    putAddress(company, number, certificate);
    certificate.elatis = total.ennetm;
    certificate.sotssumma = total.smms.rounded();
    certificate.sotsmaks = certificate.msotsmaks = total.smms.percent(company.settings<Sotsmaks>().sots_maks).rounded();
    return certificate;
}

void saveMunicipality(Company& company, const QString& municipality)
{
    company.transact([&] {
        Maksaru signers = signersOf(company);
        signers.mar_firmavald = municipality;
        company.save(signers);
    });
}

} // namespace tolvik::declarations
