#pragma once

#include "records/absence.h"
#include "records/accrual.h"
#include "records/codes.h"
#include "records/payout.h"
#include "registers/pays.h"

namespace tolvik::payout {

/// What one person is owed, and owes, in the active month.
struct Accruals {
    /// Blank, with no record number, when the person has none.
    Pohip basePay;
    std::vector<Tasud> pays;
    /// Those that this month's pay includes.
    std::vector<Puhkused> vacations;
    std::vector<Kinnip> received;
    std::vector<Kinnip> withheld;
};

/// The active month's accrued amounts, and the percentages that follow from them. A run makes one for all its persons.
class Books {
public:
    explicit Books(Company& company);

    Company& company() const { return company_; }
    const registers::PayTypes& types() const { return types_; }
    const Rounding& kroonix() const { return rounding_; }
    const Kpliik& deductionType(const Kinnip& deduction) const { return lookUp(deductionTypes_, deduction.kpkood); }

    Accruals accrualsOf(int ik) const;
    /// What a percentage deduction is taken of: base pay, pays within the gross, and vacation pay but for additional
    /// leave.
    Number grossBase(const Accruals& accruals) const;
    /// A pay's amount: a percentage pay's anew from the base pay, any other's as it is stored.
    Number amountOf(const Tasud& pay, const Pohip& basePay) const;

    /// Stores the present amounts of the person's percentage pays, in `accruals` too.
    void refreshPercentagePays(Accruals& accruals) const;
    /// The present amount of a deduction: a percentage deduction's anew from its payer's gross base.
    Number percentageOf(const Kinnip& deduction) const;
    /// Stores the present amount of a percentage deduction, in `deduction` too, and the recipient's status with it.
    void kparvut(Kinnip& deduction) const;

private:
    Company& company_;
    registers::PayTypes types_;
    Rounding rounding_;
    std::map<int, Kpliik> deductionTypes_;
    std::map<int, std::vector<Puhkused>> vacations_;
};

/// Recalculates a person's percentages and status. Returns a notice for each amount that is now below what was paid.
/// A person whom another copy holds is passed over.
QStringList ymbera(const Books& books, int ik);

} // namespace tolvik::payout
