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

    /// Still due.
    Number v_maksta() const
    {
        return ttasu + ptasu + lptasu + m_tasud + ymardus - k_peetud - tulumaks - tk_makse - kp_makse - v_makstud;
    }
};

/// The chosen persons whose contract has not ended before the active month, by name. `withRecipients` takes the
/// recipients of deductions too, whatever their contract.
std::vector<Pkoond> pkoond(Company& company, const PersonChoice& choice, bool withRecipients);

} // namespace tolvik::reports
