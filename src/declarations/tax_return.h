#pragma once

#include "declarations/annexes.h"
#include "declarations/lines.h"
#include "records/months.h"
#include "records/program.h"

namespace tolvik::declarations {

/// The monthly tax return TSD of the active month.
struct TaxReturn {
    struct Contributions {
        Number tkmakse;  ///< unemployment insurance withheld
        Number atkmakse; ///< the employer's
        Number kpmakse;  ///< funded pension
    };

    Number atulum;    ///< income tax withheld
    Number mrtulum;   ///< that of non-residents
    Number asots;     ///< social tax
    Number sotsialla; ///< income subject to social tax
    /// Absent in the form used up to 2001.
    std::optional<Contributions> contributions;
    PartB partB;
    Maksaru signers;
    QDate kuup; ///< date
    /// Annex 1 without its empty lines. The form used up to 2001 keeps its own in `fdsdl1`.
    std::vector<Lisa1> lines;
};

/// Who signs; the settings file is created when it is missing.
Maksaru signersOf(Company& company);
/// The active month's rates; without a row, 26 % of income tax and 0.5 % of the employer's insurance.
Tulumax declarationRates(Company& company);
/// An amount as the return gives it: whole kroons in at most ten characters.
QString kroonText(const Number& amount);

/// Why the active month cannot be declared yet; no text when it can.
QString declarationRefusal(Company& company);

/// When the journal's rows first get their tax-free amounts from the accrual calculations.
enum class BackFill { InAndAfterAccrualMonth, InAccrualMonth };

/// Computes the return and stores it in `lisa1`, `lisa2` and `fdsd`. Warns about each person whose income tax does
/// not fit their tax-free amount.
TaxReturn arvuta(Company& company, BackFill backFill = BackFill::InAndAfterAccrualMonth);

/// The listed companies that have a payout journal, by name.
std::vector<Firmad> declarableCompanies(Installation& installation);
/// Whether a listed company's calendar has the month, without which it adds nothing to a joint return.
bool hasMonth(Installation& installation, const Firmad& listed, Month month);
/// One return over the lines of several companies, with the month, rates and signers of `company`. Nothing of it is
/// stored, and of the annexes it has only what is given, without the fringe benefits, which its totals then leave
/// out too.
TaxReturn jointReturn(Company& company, const std::vector<Firmad>& members, const PartB& partB = {});

/// The return as the texts of `fdsd`, part B included.
Fdsd recordOf(const TaxReturn& tsd);
/// Makes the record the only one of `fdsd`.
void storeRecord(Company& company, const Fdsd& record);
/// Takes out of `lisa1` the lines that the sheets and the file leave out.
void dropEmptyLines(Company& company);

/// Replaces all rows of a table.
template <class Row>
void refill(Company& company, const std::vector<Row>& rows)
{
    company.transact([&] {
        const auto table = company.table<Row>();
        table.clear();
        for (const Row& row : rows)
            table.append(row);
    });
}

} // namespace tolvik::declarations
