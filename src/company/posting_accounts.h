#pragma once

#include "storage/edits.h"
#include "storage/folder.h"

#include <array>

namespace tolvik::inline company {

/// The rows of `k_seaded`.
enum class Posting {
    WageCost = 1,
    VacationPay,
    AdditionalLeave,
    OtherPays,
    WageDebt,
    PreTaxDeductions,
    IncomeTaxOnDeductions,
    IncomeTax,
    OtherDeductions,
    WageSocialTax,
    VacationSocialTax,
    OtherPaysSocialTax,
    SocialTaxDebt,
    SocialTaxRounding,
    ReserveCost,
    Reserve,
    ReserveSocialTaxCost,
    ReserveSocialTax,
    ReserveShare,
    EmployeeInsurance,
    FundedPension,
    InsuranceCost,
    EmployerInsurance,
    ReserveInsuranceCost,
    ReserveInsurance,
    VacationInsurance,
    Rounding,
};

/// The ledger account settings: where each kind of posting goes when the payroll data names no account.
struct KSeaded {
    static constexpr auto file = "k_seaded.mem";

    struct Row {
        QString label;
        QString konto;   ///< account
        QString osakond; ///< department
    };

    /// The default rows.
    KSeaded();
    /// Rows that the file lacks, or a missing file, give the defaults.
    static KSeaded load(storage::Folder& folder);
    /// How many rows the file has: one of an older version has fewer than 27.
    static size_t storedRows(storage::Folder& folder);
    /// Writes the first `count` rows.
    void save(storage::Folder& folder, size_t count = 27) const;
    /// For settings that waited in a card: stores the cells that the card changed against what it `opened`, onto the
    /// file as it is now; refused where another copy changed the same cell since (`storage::editOf`).
    Refusal save(storage::Folder& folder, const KSeaded& opened) const;

    Row& operator[](Posting posting) { return rows.at(static_cast<size_t>(posting) - 1); }
    const Row& operator[](Posting posting) const { return rows.at(static_cast<size_t>(posting) - 1); }
    /// Whether the code stands in any cell.
    bool mentions(const QString& code) const;

    std::array<Row, 27> rows;
    /// The vacation reserve's share of the wage cost; the file has it in place of the account of `ReserveShare`.
    Number reservePercent;
};

} // namespace tolvik::inline company
