#pragma once

#include "base/refusal.h"
#include "company/company.h"

namespace tolvik::accrual {

// Drivers' pays from the transport programs Grenlo and Pastiq.

struct ImportedPay {
    QString kood;    ///< the person's extra code
    int liik = 0;    ///< pay type
    Number hinne;    ///< rate
    Number tunde;    ///< hours
    Number summa;    ///< amount
    QString osakond; ///< department
};

struct ImportFile {
    std::vector<ImportedPay> pays;
    /// Why the file cannot be imported; no text when it can.
    QString refusal;
};

ImportFile readImportFile(const QString& path);

/// What is added to the name of the pay document, and so splits it into several.
enum class Documents { One = 1, ByOccupationGroup, ByOccupation, ByPerson, ByDepartment, ByPayType };

/// Whether a document has this name, or was split from one that had.
bool isDocumentNameUsed(Company& company, const QString& name);

struct ImportedPays {
    int count = 0;
    /// Why nothing was imported: a pay would change a wage of the month that has left the company.
    Refusal refusal = {};
};

/// Adds the pays whose person and type are known, and returns their count.
ImportedPays importPays(Company& company, const std::vector<ImportedPay>& pays, const QString& document,
                        Documents split);

} // namespace tolvik::accrual
