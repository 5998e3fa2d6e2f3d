#pragma once

#include "reports/person_choice.h"

namespace tolvik::reports {

/// A person's line on the payroll sheet of a payout-model month.
struct Pkoond {
    QString nimi;
    Number ttasu;     ///< base pay and the pays that count in the gross
    Number ptasu;     ///< vacation pay
    Number lptasu;    ///< additional-leave pay
    Number m_tasud;   ///< other pays, and deductions received
    Number k_peetud;  ///< deductions withheld
    Number sotsmaks;  ///< social tax, which the employer bears
    Number tulumaks;  ///< income tax
    Number tk_makse;  ///< unemployment insurance
    Number kp_makse;  ///< funded pension
    Number ymardus;   ///< rounding of the payouts
    Number v_makstud; ///< paid out, net
    int ik = 0;       ///< whose line it is

    /// Still due.
    Number v_maksta() const
    {
        return ttasu + ptasu + lptasu + m_tasud + ymardus - k_peetud - tulumaks - tk_makse - kp_makse - v_makstud;
    }
};

/// The chosen persons whose contract has not ended before the active month, by name. `withRecipients` takes the
/// recipients of deductions too, whatever their contract.
std::vector<Pkoond> pkoond(Company& company, const PersonChoice& choice, bool withRecipients);

/// The recipients whom the journal of the active month taxes for what the `listed` persons had withheld for them,
/// and who are not listed themselves: a sheet's income tax falls short of the declaration's by theirs.
struct LeftOutRecipients {
    int count = 0;
    Number received; ///< what was withheld for them
    Number tulumaks; ///< their income tax on it
};
LeftOutRecipients leftOutRecipients(Company& company, const std::set<int>& listed);

} // namespace tolvik::reports
