#pragma once

#include "widgets/desktop.h"

namespace tolvik::registers {

/// The register of persons.
void isikpara(Company& company);
/// The register of contracts in an accrual-model month.
void tleppara(Company& company);
/// The register of occupations.
void amet_an(Company& company);
/// The register of occupation groups.
void grupp_an(Company& company);
/// The register of departments.
void osakpara(Company& company);
/// The register of banks.
void pank_an(Company& company);
/// The register of municipalities.
void valdpara(Company& company);
/// The chart of accounts.
void kontpara(Company& company);
/// The bank-account picker. Returns the chosen account's id: 0 for none, `chosen` when it is cancelled.
int pkonto(Company& company, int chosen);
/// The register of deduction types.
void kpl1(Company& company);
/// The older register of payees.
void kellepar(Company& company);
/// The links of persons to deduction types.
void isikkinn(Company& company);
/// Page 1: the pays entered per person; 3: the pay types; 5: the pay kinds.
void tasud(Company& company, const QString& page);
void payTypeList(Company& company);
void payKindList(Company& company);

inline widgets::Programs programs()
{
    return {
        {"isikpara", isikpara}, {"tleppara", tleppara}, {"amet_an", amet_an},
        {"grupp_an", grupp_an}, {"osakpara", osakpara}, {"pank_an", pank_an},
        {"valdpara", valdpara}, {"kontpara", kontpara}, {"pkonto", [](Company& company) { pkonto(company, 0); }},
        {"kpl_para", kpl1},     {"kpl1", kpl1},         {"kellepar", kellepar},
        {"isikkinn", isikkinn}, {"tasud", tasud},
    };
}

} // namespace tolvik::registers
