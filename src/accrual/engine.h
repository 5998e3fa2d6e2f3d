#pragma once

#include "accrual/timing.h"
#include "base/refusal.h"
#include "records/absence.h"
#include "records/accrual.h"
#include "records/codes.h"
#include "records/months.h"
#include "records/payout.h"
#include "records/pays.h"
#include "records/persons.h"

namespace tolvik::accrual {

// The calculation of one person's pay in an accrual-model month. It reads and writes nothing.

/// The rates that apply to one person in one month, in percent; 0 for what the person does not pay.
struct MonthTerms {
    Month month;
    Number incomeTax;
    Number socialTax;
    Number insurance;
    Number pension;
    bool paysPension = false;

    static MonthTerms of(Month month, const Tulumax& rates, const Kaader& person);
};

/// What a calculation row keeps of the taxes that fall into its payout month.
inline constexpr std::array taxFigures{&Tariif::smosa,   &Tariif::smsosa, &Tariif::tmosa,  &Tariif::tmmsosa,
                                       &Tariif::tkmakse, &Tariif::vm_tk,  &Tariif::kpmakse};

struct TypedPay {
    Tasud pay;
    const Tliik* type;
    const Ttyyp* kind;
};

struct TypedDeduction {
    Kinnip deduction;
    const Kpliik* type;
    /// Income tax is withheld from what its recipient gets.
    bool recipientIsTaxed = false;
};

struct Inputs {
    /// With the hours, the base pay, the supplement and the payout month filled in.
    Tariif row;
    Leping contract;
    bool hasBankAccount = false;
    MonthTerms accrual;
    MonthTerms payout;
    Number leastSocialTaxBase;
    /// The scale by which the recipients of deductions are taxed.
    Tulumax recipientScale;
    Rounding kroonix;
    QString additionalLeaveIncomeType;
    QString compensationIncomeType;

    // Of these three, only what counts in the month:
    std::vector<TypedPay> pays;
    std::vector<Puhkused> vacations;
    std::vector<TypedDeduction> deductions;
    /// All of the person's.
    std::vector<Avanss> payouts;
    std::vector<Komand> allowances;
    /// The earlier calculation that is paid out in this month; blank when there is none.
    Tariif carried;
    /// The gross that the journal holds as paid in this month for earlier months.
    Number paidForEarlierMonths;
};

struct SlipLine {
    QString name;
    Number amount;
    Number quantity = {};
    Number rate = {};
};

/// The working sums of a calculation that its row does not keep, by the system's names.
struct WorkingSums {
    /// Gross: base pay, supplement and the pays within it; from the net on, rounded and with the daily allowance.
    Number mbruto;
    Number al_summa;   ///< base of percentage deductions
    Number maksuvaba;  ///< the part of the gross that bears no income tax
    Number sotsialla1; ///< the social-tax base that is taxed: at least the least monthly base where that applies
    Number seekpuhk;   ///< vacation pay paid out within the month
    Number brvv;       ///< gross of the month's interim and vacation payouts
    Number tmvv;       ///< their income tax
    /// The vacation pay that the net adds, because it is paid apart from the gross.
    Number vacationPay;

    // The interim and vacation payouts that were made within the accrual month itself:
    Number seekuu;  ///< their gross
    Number seebrvv; ///< the gross without additional leave, in whole kroons: their social-tax base
    Number lp_vv;   ///< their additional leave
    Number toobrvv; ///< their taxable part
    Number seetmvv; ///< their income tax
    Number tk_vv;   ///< their unemployment insurance
    Number kp_vv;   ///< their funded pension
};

struct Calculation {
    MonthTerms accrual;
    MonthTerms payout;
    /// With the results, unless the payouts exceed the pay; then as it came.
    Tariif row;
    /// The recipients' rows, then the person's own.
    std::vector<Vmaks> journal;

    // The rows whose amounts the calculation has changed:
    std::vector<Tasud> pays;
    std::vector<Kinnip> deductions;
    std::optional<Avanss> lastInterimPayout;

    /// The two columns of the payslip.
    std::vector<SlipLine> earned;
    std::vector<SlipLine> withheld;
    Number mkokkukinni; ///< all that reduces the net
    Number mvaljasum;   ///< the net
    Number vmsumma;     ///< the part of it that is paid in cash
    Number sotsmaks;    ///< social tax
    QString sm_arvutus; ///< how it follows from the least monthly base, where it does
    WorkingSums sums;

    /// The payouts or what is withheld exceed the pay, the net or the transfer to the bank falling below 0.
    bool payoutsExceedPay = false;
    bool cashIsNegative() const { return vmsumma < 0; }
    /// Storing it would change a wage or a deduction that has left the company: why, naming what carried it.
    Refusal changesWhatLeft = {};
    /// A refused calculation is shown, but nothing of it is stored.
    bool isRefused() const { return payoutsExceedPay || cashIsNegative() || changesWhatLeft; }
};

Calculation calculate(const Inputs& inputs, Stopwatch& stopwatch);

} // namespace tolvik::accrual
