#include "bank/postings.h"

#include "base/rows.h"
#include "reports/person_choice.h"

namespace tolvik::bank {
namespace {

enum class Side { Debit, Credit };

/// The numbers of the lines.
enum Line {
    Wages = 1,
    VacationPay,
    AdditionalLeave,
    OtherPays,
    WageDebt,
    AllWithheld,
    Contributions,
    PreTaxDeductions,
    IncomeTax,
    OtherDeductions,
    WageSocialTax,
    VacationSocialTax,
    OtherPaysSocialTax,
    SocialTaxRounding,
    SocialTaxDebt,
    ReserveCost,
    Reserve,
    ReserveSocialTaxCost,
    ReserveSocialTax,
    InsuranceCost,
    VacationInsurance,
    InsuranceDebt,
    ReserveInsuranceCost,
    ReserveInsurance,
};

/// The payout model has the employer's insurance before the reserve.
int groupOf(int line, bool payoutModel)
{
    if (line <= WageDebt)
        return 1;
    if (line <= OtherDeductions)
        return 2;
    if (line <= SocialTaxDebt)
        return 3;
    if (line <= Reserve)
        return payoutModel ? 5 : 4;
    if (line <= ReserveSocialTax)
        return payoutModel ? 6 : 5;
    if (line <= InsuranceDebt)
        return payoutModel ? 4 : 6;
    return 7;
}

class Ledger {
public:
    explicit Ledger(const PostingSources& sources) : sources_(sources) {}

    std::vector<Kanne> build() &&
    {
        postPay();
        postWithholdings();
        postSocialTax();
        postReserve();
        postInsurance();
        return sortedBy(std::move(lines_), [](const Kanne& line) { return std::pair(line.grupp, line.jrk); });
    }

private:
    void add(Line line, const Place& place, const QString& description, Side side, const Number& amount)
    {
        lines_.push_back({line, place.first, place.second, description, side == Side::Debit ? amount : 0,
                          side == Side::Credit ? amount : 0, groupOf(line, sources_.payoutModel)});
    }

    /// One line on the row's own account and department, even for 0.
    void post(Line line, Posting row, Side side, const Number& amount, const QString& description = {})
    {
        const KSeaded::Row& setting = sources_.settings[row];
        add(line, {setting.konto, setting.osakond}, description.isEmpty() ? setting.label : description, side, amount);
    }

    void postUnlessZero(Line line, Posting row, Side side, const Number& amount)
    {
        if (!amount.isZero())
            post(line, row, side, amount);
    }

    /// One line for each place of the items. Pay and deductions keep their cents; the employer's charges do not.
    void koonda(Line line, Posting row, Side side, const Collector& items)
    {
        for (const auto& [place, exact] : items.sums())
            if (const Number amount = exact.rounded(row < Posting::VacationSocialTax ? 2 : 0); !amount.isZero())
                add(line, place, sources_.settings[row].label, side, amount);
    }

    void koonda(Line line, Posting row, Side side) { koonda(line, row, side, lookUp(sources_.items, row)); }

    /// Debits a percentage of each posted `cost` line, in whole kroons.
    void postCharge(Line line, Posting row, Line cost, QString Konto::*account, const Number& rate)
    {
        Collector charges;
        for (const Kanne& posted : lines_)
            if (posted.jrk == cost)
                charges.add(sources_.chargeAccount(posted.konto, account, row), posted.osakond,
                            posted.deebet.percent(rate).rounded());
        koonda(line, row, Side::Debit, charges);
    }

    /// Of lines that all stand on one side.
    Number total(Line first, Line last) const
    {
        return sum(lines_, [&](const Kanne& line) {
            return line.jrk >= first && line.jrk <= last ? line.deebet + line.kreedit : Number();
        });
    }

    void postPay()
    {
        koonda(Wages, Posting::WageCost, Side::Debit);
        koonda(OtherPays, Posting::OtherPays, Side::Debit);
        postUnlessZero(OtherPays, Posting::Rounding, Side::Debit, sources_.roundings);
        koonda(VacationPay, Posting::VacationPay, Side::Debit);
        koonda(AdditionalLeave, Posting::AdditionalLeave, Side::Debit);
        post(WageDebt, Posting::WageDebt, Side::Credit, total(Wages, OtherPays));
    }

    void postWithholdings()
    {
        postUnlessZero(Contributions, Posting::EmployeeInsurance, Side::Credit, sources_.insuranceWithheld);
        postUnlessZero(Contributions, Posting::FundedPension, Side::Credit, sources_.pensionWithheld);
        koonda(PreTaxDeductions, Posting::PreTaxDeductions, Side::Credit);
        postUnlessZero(IncomeTax, Posting::IncomeTax, Side::Credit, sources_.incomeTax);
        postTaxOnDeductions();
        koonda(OtherDeductions, Posting::OtherDeductions, Side::Credit);
        post(AllWithheld, Posting::WageDebt, Side::Debit, total(Contributions, OtherDeductions),
             "Kõik kinnipidamised palgast");
    }

    /// Else it would stay in the wage debt, which the pay and the deduction's net have both left. Without an account
    /// of its own it goes to the income tax's, which the declaration sums it with.
    void postTaxOnDeductions()
    {
        if (sources_.incomeTaxOnDeductions.isZero())
            return;
        const KSeaded::Row& own = sources_.settings[Posting::IncomeTaxOnDeductions];
        const KSeaded::Row& place = isBlank(own.konto) ? sources_.settings[Posting::IncomeTax] : own;
        add(IncomeTax, {place.konto, place.osakond}, own.label, Side::Credit, sources_.incomeTaxOnDeductions);
    }

    void postSocialTax()
    {
        const Number& rate = sources_.socialTaxRate;
        postCharge(WageSocialTax, Posting::WageSocialTax, Wages, &Konto::sotskonto, rate);
        postCharge(VacationSocialTax, Posting::VacationSocialTax, VacationPay, &Konto::sotskonto, rate);
        koonda(OtherPaysSocialTax, Posting::OtherPaysSocialTax, Side::Debit);
        post(SocialTaxDebt, Posting::SocialTaxDebt, Side::Credit, sources_.socialTax.rounded(), "Sotsiaalmaksu võlg");
        // From the rounded debt: rounding a negative rest of some kroons and 50 cents would unbalance the group.
        if (const Number charged = total(WageSocialTax, OtherPaysSocialTax); charged != sources_.socialTax)
            post(SocialTaxRounding, Posting::SocialTaxRounding, Side::Debit, sources_.socialTax.rounded() - charged,
                 "Sotsiaalmaksu ümardused ja lisamaksed");
    }

    void postReserve()
    {
        // Only in the payout model may a contract have a share of its own, so there it is collected item by item.
        if (sources_.payoutModel) {
            koonda(ReserveCost, Posting::ReserveCost, Side::Debit);
            koonda(ReserveSocialTaxCost, Posting::ReserveSocialTaxCost, Side::Debit);
        } else {
            const Number& share = sources_.settings.reservePercent;
            postCharge(ReserveCost, Posting::ReserveCost, Wages, &Konto::prkonto, share);
            postCharge(ReserveSocialTaxCost, Posting::ReserveSocialTaxCost, Wages, &Konto::prskonto,
                       share.percent(sources_.socialTaxRate));
        }
        postUnlessZero(Reserve, Posting::Reserve, Side::Credit, total(ReserveCost, ReserveCost));
        postUnlessZero(ReserveSocialTax, Posting::ReserveSocialTax, Side::Credit,
                       total(ReserveSocialTaxCost, ReserveSocialTaxCost));
    }

    void postInsurance()
    {
        koonda(InsuranceCost, Posting::InsuranceCost, Side::Debit);
        koonda(VacationInsurance, Posting::VacationInsurance, Side::Debit);
        postUnlessZero(InsuranceDebt, Posting::EmployerInsurance, Side::Credit,
                       total(InsuranceCost, VacationInsurance));
        koonda(ReserveInsuranceCost, Posting::ReserveInsuranceCost, Side::Debit);
        postUnlessZero(ReserveInsurance, Posting::ReserveInsurance, Side::Credit,
                       total(ReserveInsuranceCost, ReserveInsuranceCost));
    }

    const PostingSources& sources_;
    std::vector<Kanne> lines_;
};

} // namespace

std::vector<Kanne> postingsOf(const PostingSources& sources)
{
    return Ledger(sources).build();
}

std::vector<Kanne> moodusta(Company& company, bool osal)
{
    // As one transaction, so that the lines come from one state of the month.
    std::vector<Kanne> lines = postingsOf(company.transact([&] { return postingSources(company); }));
    if (osal)
        for (Kanne& line : lines)
            line.kirjeldus = line.kirjeldus.trimmed() + " (osaline)";
    return lines;
}

QString postingsRefusal(Company& company)
{
    const QString notice = company.on_vma() ? QString() : reports::uncalculatedNotice(company.table<Tariif>().all());
    return notice.isEmpty() ? notice : notice + "\n\nRaamatupidamiskandeid ei saa teha!";
}

} // namespace tolvik::bank
