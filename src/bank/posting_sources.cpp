#include "bank/posting_sources.h"

#include "accrual/deductions.h"
#include "accrual/pay_sums.h"
#include "bank/posting_settings.h"
#include "bank/transfers.h"
#include "months/rates.h"
#include "records/absence.h"
#include "records/accrual.h"
#include "records/payout.h"
#include "registers/pays.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::bank {
namespace {

QString firstFilled(std::initializer_list<QString> codes)
{
    const auto* found = std::ranges::find_if_not(codes, isBlank);
    return found == codes.end() ? QString() : *found;
}

class SourceReader {
public:
    explicit SourceReader(Company& company)
        : company_(company), persons_(company), contracts_(keyedBy(company.table<Leping>().all(), &Leping::ik)),
          rates_(months::ratesOf(company, company.month())), sources_{
                                                                 settingsForPosting(company), company.on_vma(),
                                                                 company.settings<Sotsmaks>().sots_maks,
                                                                 keyedBy(company.table<Konto>().all(), &Konto::konto)}
    {
        // Rates that the month lacks count as 0 here, but must never be stored or copied forward as such.
        nextRates_ =
            rates_.recno != 0 ? months::nextMonthRates(company, rates_) : months::ratesOf(company, company.month() + 1);
    }

    PostingSources read() &&
    {
        readJournal();
        if (sources_.payoutModel)
            readBasePays();
        else
            readCalculations();
        readPays();
        readVacations();
        readDeductions();
        return std::move(sources_);
    }

private:
    const Leping& contractOf(int ik) const { return lookUp(contracts_, ik); }

    /// Counts only for a person who has a contract.
    QString departmentOf(int ik) const { return contracts_.contains(ik) ? persons_[ik].osakond : QString(); }

    /// The employer's rate of the month in which the person is paid.
    const Number& insuranceRateOf(int ik) const { return (paidLater_.contains(ik) ? nextRates_ : rates_).tkm_a; }

    /// Returns the place, with the row's account and department where the item names none.
    Place collect(Posting row, const QString& account, const QString& department, const Number& amount)
    {
        const KSeaded::Row& fallback = sources_.settings[row];
        Place place{firstFilled({account, fallback.konto}), firstFilled({department, fallback.osakond})};
        sources_.items[row].add(place.first, place.second, amount);
        return place;
    }

    void collectCharge(Posting row, QString Konto::*charge, const Place& cost, const Number& amount)
    {
        sources_.items[row].add(sources_.chargeAccount(cost.first, charge, row), cost.second, amount);
    }

    /// `insured` as the journal takes the item into the base of the employer's unemployment insurance, which the
    /// declaration charges: a pay by its type's flag.
    void collectWage(int ik, const Number& amount, bool insured = true, const QString& account = {},
                     const QString& department = {})
    {
        const Leping& contract = contractOf(ik);
        const Place place = collect(Posting::WageCost, firstFilled({account, contract.konto}),
                                    firstFilled({department, contract.osakond, departmentOf(ik)}), amount);
        const Number share =
            sources_.payoutModel && !contract.prsv_prc.isZero() ? contract.prsv_prc : sources_.settings.reservePercent;
        if (insured) {
            const Number insurance = amount.percent(insuranceRateOf(ik));
            collectCharge(Posting::InsuranceCost, &Konto::ttkkk, place, insurance);
            collectCharge(Posting::ReserveInsuranceCost, &Konto::prttkkk, place, insurance.percent(share));
        }
        if (!sources_.payoutModel)
            return;
        const Number reserve = amount.percent(share).rounded(2);
        collectCharge(Posting::ReserveCost, &Konto::prkonto, place, reserve);
        collectCharge(Posting::ReserveSocialTaxCost, &Konto::prskonto, place, reserve.percent(sources_.socialTaxRate));
    }

    /// The taxes are those of the month's journal, which the declarations are made from, in both models: the
    /// calculation table rounds a person's month once, the journal each payout on its own. A recipient's row holds
    /// the tax that it bears of a deduction, which is posted with that deduction: in an accrual-model month from the
    /// deductions, in a payout-model month, where payouts withhold it, from these rows.
    void readJournal()
    {
        for (const Vmaks& row : company_.table<Vmaks>().where(&Vmaks::kuunr, company_.month())) {
            if (row.kellelt != 0) {
                if (sources_.payoutModel)
                    sources_.incomeTaxOnDeductions += row.tulumaks;
                continue;
            }
            sources_.incomeTax += row.tulumaks;
            sources_.socialTax += row.sotsmaks;
            sources_.insuranceWithheld += row.tk_summa;
            sources_.pensionWithheld += row.kp_summa;
            sources_.roundings += row.ymar;
        }
    }

    void readBasePays()
    {
        for (const Pohip& row : company_.table<Pohip>().where(&Pohip::kuunr, company_.month()))
            collectWage(row.ik, row.brutopalk);
    }

    void readCalculations()
    {
        for (const Tariif& row : company_.table<Tariif>().where(&Tariif::kuunr, company_.month())) {
            if (row.vmaks != row.kuunr)
                paidLater_.insert(row.ik);
            collectWage(row.ik, row.pohi_p + row.tdtasu);
        }
    }

    void collectOtherPay(const Tasud& pay, const Tliik& type)
    {
        const Place place =
            collect(Posting::OtherPays, type.konto, firstFilled({pay.osakond, departmentOf(pay.ik)}), pay.summa);
        if (type.tootus)
            collectCharge(Posting::InsuranceCost, &Konto::ttkkk, place, pay.summa.percent(insuranceRateOf(pay.ik)));
        if (type.sotsmaks)
            collect(Posting::OtherPaysSocialTax,
                    sources_.chargeAccount(type.konto, &Konto::sotskonto, Posting::OtherPaysSocialTax), pay.osakond,
                    pay.summa.percent(sources_.socialTaxRate).rounded());
    }

    void readPays()
    {
        const registers::PayTypes types(company_);
        for (const Tasud& pay : company_.table<Tasud>().all()) {
            const Tliik& type = types[pay.liik];
            // Only the accrual model heeds the dates of pays and deductions; what it did not calculate is not posted.
            if (!sources_.payoutModel && !accrual::countsIn(company_.month(), pay, type))
                continue;
            if (type.brutosse)
                collectWage(pay.ik, pay.summa, type.tootus, type.konto, pay.osakond);
            else
                collectOtherPay(pay, type);
        }
    }

    void readVacations()
    {
        for (const Puhkused& vacation : company_.table<Puhkused>().where(&Puhkused::vmakskuu, company_.month())) {
            if (vacation.liik == VacationKind::Additional) {
                collect(Posting::AdditionalLeave, {}, {}, vacation.tasu);
                continue;
            }
            const Leping& contract = contractOf(vacation.ik);
            const Place place = collect(Posting::VacationPay, contract.p_konto,
                                        firstFilled({contract.p_osakond, departmentOf(vacation.ik)}), vacation.tasu);
            sources_.items[Posting::VacationInsurance].add(sources_.settings[Posting::VacationInsurance].konto,
                                                           place.second, vacation.tasu.percent(rates_.tkm_a));
        }
    }

    void readDeductions()
    {
        const auto types = keyedBy(company_.table<Kpliik>().all(), &Kpliik::kpkood);
        const registers::Recipients recipients(company_);
        for (const Kinnip& deduction : company_.table<Kinnip>().all()) {
            if (!sources_.payoutModel && !accrual::isInForce(deduction, company_.month()))
                continue;
            const Kpliik& type = lookUp(types, deduction.kpkood);
            if (!deduction.enne_tm) {
                // A person of the payroll receives it in a payout of their own, out of the wage debt, as one withheld
                // before tax.
                if (!sources_.payoutModel || !recipients.of(deduction).isPerson())
                    collect(Posting::OtherDeductions, type.konto, type.osakond, deduction.kpsumma);
            } else if (!sources_.payoutModel) {
                const Number tax = deduction.kpsumma - passedOn(company_, deduction);
                collect(Posting::PreTaxDeductions, type.konto, type.osakond, deduction.kpsumma - tax);
                sources_.incomeTaxOnDeductions += tax;
            }
        }
    }

    Company& company_;
    registers::Persons persons_;
    std::map<int, Leping> contracts_;
    Tulumax rates_;
    Tulumax nextRates_;
    /// The persons of an accrual-model month who are paid in the next one.
    std::set<int> paidLater_;
    PostingSources sources_;
};

} // namespace

QString PostingSources::chargeAccount(const QString& costAccount, QString Konto::*charge, Posting row) const
{
    return firstFilled({lookUp(accounts, costAccount).*charge, settings[row].konto});
}

PostingSources postingSources(Company& company)
{
    return SourceReader(company).read();
}

} // namespace tolvik::bank
