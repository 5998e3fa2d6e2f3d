/*
 * Checks typed dates, periods and month codes, tells the user about the first fault found, and
 * returns the outcome so that the caller can act on it.
 */
#include "company/entry_checks.h"

namespace tolvik::inline company {

void valekuupaev(User& user)
{
    user.tell(wrongDate);
}

PeriodCheck period_va(User& user, QDate start, QDate end, bool mayBeOpenEnded)
{
    if (!start.isValid()) {
        user.tell("Perioodi alguse kuupäev\nei tohi olla tühi.");
        return PeriodCheck::BadStart;
    }
    if (!end.isValid() && !mayBeOpenEnded) {
        user.tell("Perioodi lõppu kuupäev\nei tohi olla tühi.");
        return PeriodCheck::BadEnd;
    }
    // Equal dates pass, as a period of one day. A missing end gets this far only when the period
    // may be open-ended, and is not compared.
    if (end.isValid() && end < start) {
        user.tell("Perioodi lõppu kuupäev ei tohi\nolla varasem, kui alguse kuupäev");
        return PeriodCheck::BadStart;
    }
    return PeriodCheck::Valid;
}

bool kuunr_va(User& user, Month month)
{
    // The year range alone is not enough: the code must also give a real first day.
    const bool valid = month.year() >= 1993 && month.year() <= 2999 && month.firstDay().isValid();
    if (!valid)
        user.warn("Kuu number tuleb sisestada kujul AAAAKK,\nkus AAAA on aasta ja KK on kuu.", " Viga !");
    return valid;
}

} // namespace tolvik::inline company
