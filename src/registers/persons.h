#pragma once

#include "company/company.h"
#include "records/accrual.h"
#include "records/persons.h"

namespace tolvik::registers {

/// All persons by their number, for a run that looks many of them up.
class Persons {
public:
    explicit Persons(Company& company) : byNumber_(keyedBy(company.table<Ik>().all(), &Ik::ik)) {}

    /// A blank person for a number that nobody has.
    const Ik& operator[](int ik) const { return lookUp(byNumber_, ik); }
    bool contains(int ik) const { return byNumber_.contains(ik); }
    /// Any rows with an `ik`, in the order of their persons' names.
    template <class Row>
    std::vector<Row> sorted(std::vector<Row> rows) const
    {
        return sortedBy(std::move(rows), [this](const Row& row) { return Ik::byName((*this)[row.ik]); });
    }

private:
    std::map<int, Ik> byNumber_;
};

/// `kellele`: the persons whose contract has not ended before the active month, by name.
std::vector<Ik> employees(Company& company);

inline constexpr auto personInUse = "Selle isiku andmed on hetkel kellegi poolt kasutusel.";

/// Keeps other copies away from the person. Holds nothing when one of them is there; the user has then been told.
Guard lockPerson(Company& company, int ik);
/// The person's accrual calculation no longer fits its inputs.
void markUncalculated(Company& company, int ik);
void setPayoutStatus(Company& company, int ik, PayoutStatus status);
/// Something that the person is owed has changed: either of the two, by the active month's model.
void markChanged(Company& company, int ik);

/// What the person card edits.
struct PersonFile {
    Ik person;
    Kaader details;
    /// The basic tax-free minimum is used in the active month.
    bool ontr = false;
};

/// A new person has no bank until one is chosen.
PersonFile newPersonFile();
/// Why the file cannot be stored; no text when it can. An account without its bank, or a bank without an account, is
/// on no payout sheet but the one of cash for everybody.
QString savingRefusal(const PersonFile& file);
PersonFile personFile(Company& company, int ik);

/// The archived persons with this personal code who are no longer on the payroll, each by their first archived row.
std::vector<Archived<Ik>> leaversWithCode(Company& company, qint64 code);
/// Fills a new person's file from the archive, except for the two contribution months.
void takeFromArchive(Company& company, PersonFile& file, const Archived<Ik>& leaver);
bool isArchived(Company& company, int ik);

/// The number under which a person was stored, or why nothing was.
struct SavedPerson {
    int ik = 0;
    Refusal refusal;
    /// What the models did about the fields that their results read, for the user.
    QString notice;
};
/// Stores the file and keeps the archives in line; with `mergeInto`, under that leaver's number. The fields that
/// stored results read are announced to the models, which may refuse the save (`company/inputs.h`).
SavedPerson savePerson(Company& company, const PersonFile& edited, const PersonFile& opened, int mergeInto = 0);
/// Gives every row of one person number another, in the archives too; refused while `paidOrDeclared` holds either.
Refusal ikchange(Company& company, int from, int to);
/// Deletes the person with their rows, unless they are in use or `paidOrDeclared` holds them.
Refusal kustuisi(Company& company, int ik);

/// Deletes deductions, which changes what their payers and recipients are owed.
void removeDeductions(Company& company, const std::vector<Kinnip>& deductions);
/// Deletes what goes with a person and with a contract alike: deductions withheld, absences of the active month (of
/// all months with `allMonths`) and the active month's payouts that are not on a sheet.
void removeDeductionsAbsencesAndPayouts(Company& company, int ik, bool allMonths);

} // namespace tolvik::registers
