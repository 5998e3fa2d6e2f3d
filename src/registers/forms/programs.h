#pragma once

#include "widgets/desktop.h"

namespace tolvik::registers {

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

inline widgets::Programs programs()
{
    return {
        {"amet_an", amet_an}, {"grupp_an", grupp_an}, {"osakpara", osakpara},
        {"pank_an", pank_an}, {"valdpara", valdpara},
    };
}

} // namespace tolvik::registers
