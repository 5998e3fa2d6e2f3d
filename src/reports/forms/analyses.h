#pragma once

#include "widgets/desktop.h"

namespace tolvik::reports {

/// The active month's pay by pay type: with "1" for all persons together, with "2" by occupation group.
void amgruaru(Company& company, const QString& variant);
/// The pay analysis over several payout-model months, with filters.
void tasuaru(Company& company);
/// The deductions by person.
void kinisik(Company& company);
/// The deductions by type.
void kinliik(Company& company);
/// The contracts with their dates.
void lepkuup(Company& company);

/// The wage fund by account, as text.
void kontoaru(Company& company);
/// The deductions by account.
void kinkont(Company& company);
/// Pay and social tax by account.
void kontoar(Company& company);
/// The daily allowances: with "1" by person, else by occupation group.
void kom_aru(Company& company, const QString& variant);
/// The payroll summary.
void palkoond(Company& company);
/// The income tax by municipality.
void valdmaks(Company& company);

/// One person's income statement of a year.
void tul_isik(Company& company);
/// Everybody's pay and income tax of a year.
void tul_koik(Company& company);
/// Summaries of the declarations made up to 2001.
void mkoond(Company& company);

inline widgets::Programs analysisPrograms()
{
    return {{"amgruaru", amgruaru}, {"tasuaru", tasuaru},   {"kinisik", kinisik},   {"kinliik", kinliik},
            {"lepkuup", lepkuup},   {"kontoaru", kontoaru}, {"kinkont", kinkont},   {"kontoar", kontoar},
            {"kom_aru", kom_aru},   {"palkoond", palkoond}, {"valdmaks", valdmaks}, {"tul_isik", tul_isik},
            {"tul_koik", tul_koik}, {"mkoond", mkoond}};
}

} // namespace tolvik::reports
