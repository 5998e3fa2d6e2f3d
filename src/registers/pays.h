#pragma once

#include "base/refusal.h"
#include "company/company.h"
#include "records/pays.h"

namespace tolvik::registers {

inline constexpr int kroonUnit = 3;
inline constexpr int percentUnit = 4;

/// The fields of one of a pay's three factors.
struct Factor {
    QString Ttyyp::*name;
    int Ttyyp::*unit;
    Number Tliik::*preset;
    Number Tasud::*quantity;
};

inline constexpr std::array<Factor, 3> factors{{
    {&Ttyyp::nimetus1, &Ttyyp::yhik1, &Tliik::kogus1, &Tasud::kogus1},
    {&Ttyyp::nimetus2, &Ttyyp::yhik2, &Tliik::kogus2, &Tasud::kogus2},
    {&Ttyyp::nimetus3, &Ttyyp::yhik3, &Tliik::kogus3, &Tasud::kogus3},
}};

/// The pay types with their kinds and units, read once. What does not exist is blank.
class PayTypes {
public:
    explicit PayTypes(Company& company);

    const Tliik& operator[](int type) const { return lookUp(types_, type); }
    bool contains(int type) const { return types_.contains(type); }
    const Ttyyp& kind(int id) const { return lookUp(kinds_, id); }
    const Ttyyp& kindOf(int type) const { return kind((*this)[type].tyyp); }
    const QString& unit(int id) const { return lookUp(units_, id).yhik; }

private:
    std::map<int, Tliik> types_;
    std::map<int, Ttyyp> kinds_;
    std::map<int, Yhik> units_;
};

inline bool isPercentOfHours(const Ttyyp& kind)
{
    return kind.protsent && kind.misprots == PercentBase::HourlyRate;
}

/// A percentage pay, unrounded, on a person's base pay and base hourly rate.
Number percentagePay(const Tasud& pay, const Ttyyp& kind, const Number& basePay, const Number& hourlyRate);
/// The amount as the pay card shows it; a percentage of the base pay waits for the calculation.
Number enteredAmount(const Tasud& pay, const Ttyyp& kind, Rounding rounding);
/// Starts a pay with the defaults of its type.
void applyType(Tasud& pay, const PayTypes& types);
/// A percentage of the base hourly rate takes the person's rate as the calculation will, and its amount with it.
void useCurrentRate(Company& company, Tasud& pay, const Ttyyp& kind);

/// How a refusal names a pay: its person and type, and its fields by the pay card's words.
storage::Naming payNaming(Company& company, const Tasud& pay);
/// Stores a pay of the pay card, what the card changed against what it `opened`; its person, and a former one, must
/// be calculated again. Refused where another copy changed the same field since, or deleted the pay.
storage::Saved<Tasud> savePay(Company& company, const Tasud& edited, const Tasud& opened);
/// Whether a pay counts in an accrual-model month: within its dates, without any, or of a recurring type.
bool countsIn(Month month, const Tasud& pay, const Tliik& type);
/// Refused as `savePay` is where the pay's month has left the company; no text when it is gone.
Refusal deletePay(Company& company, const Tasud& pay);

/// Keeps the five fixed units.
void chkyhik(Company& company);
/// Brings the standard pay kinds in line with the shipped ones.
void refreshPayKinds(Company& company);

} // namespace tolvik::registers
