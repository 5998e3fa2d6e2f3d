#pragma once

#include "company/company.h"
#include "records/months.h"

namespace tolvik::database {

// A month change first stores the head of its journal `kvlogi`. All its table steps are then stored, with their journal
// rows, as one transaction. The sort follows, and the journal is deleted. While another copy uses the company, the
// user is told so and the change is abandoned.

struct MonthChoice {
    Month month;
    /// It is not in the calendar yet.
    bool isNew = false;
    QString text;
};

/// Why no month can be changed now: a table left in its former shape would not fit its archive, nor a calendar
/// without months the change. No text when nothing stands in the way.
QString monthChangeRefusal(Company& company);

/// The months that can be made active, in order. Drops calendar rows without a month first.
std::vector<MonthChoice> monthChoices(Company& company);

/// What the user confirms of a month before it is opened.
struct NewMonth {
    Kalender calendar;
    Tulumax rates;
};
using ConfirmMonth = std::function<void(NewMonth&)>;

/// A table could not be moved. Nothing but the journal's head is stored.
struct CriticalFailure : std::exception {
    explicit CriticalFailure(QString archive) : archive(std::move(archive)) {}

    QString archive;
};

/// Makes a month of the calendar active.
void switchMonth(Company& company, Month month);
/// Closes the active month and opens a new one.
void openMonth(Company& company, Month month, const ConfirmMonth& confirm = {});
/// Gives a company with an empty calendar its first month.
void openFirstMonth(Company& company, Month month, const ConfirmMonth& confirm = {});

/// Sorts, drops orphans and deletes the journal.
void finishChange(Company& company);

} // namespace tolvik::database
