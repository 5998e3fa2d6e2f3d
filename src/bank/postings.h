#pragma once

#include "bank/posting_sources.h"

namespace tolvik::bank {

/// A line of the month's general-ledger entry.
struct Kanne {
    int jrk = 0;       ///< what it posts, from 1 to 24; several lines may share a number
    QString konto;     ///< account
    QString osakond;   ///< department, perhaps with "-" and a cost centre, and "-" and a project
    QString kirjeldus; ///< description
    Number deebet;
    Number kreedit;
    int grupp = 0; ///< from 1 to 7; debit and credit are equal within a group
};

/// The lines in their final order.
std::vector<Kanne> postingsOf(const PostingSources& sources);

/// `moodusta1` too: the postings of the active month, by its model. `osal` marks them as those of a month that is
/// not paid out exactly.
std::vector<Kanne> moodusta(Company& company, bool osal = false);

/// Why the postings cannot be made yet; no text when they can.
QString postingsRefusal(Company& company);

} // namespace tolvik::bank
