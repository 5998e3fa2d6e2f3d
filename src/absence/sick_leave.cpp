/*
 * Finds, splits and stores sickness sheets together with their month rows. A period is cut at
 * month boundaries by splitSickness, and the earnings base is taken from the months before the
 * whole sickness, with additional leave and other sick days left out. saveSickSheet runs its
 * checks before its first write, then replaces the month rows, marks the pay for recalculation and
 * stores the sheet, all in one transaction. Month rows belong to a sheet by person and number, not
 * by record number, so a sheet that changes either must have its old rows removed under the old
 * key.
 */
#include "absence/sick_leave.h"

#include "absence/days.h"
#include "records/accrual.h"
#include "registers/persons.h"

namespace tolvik::absence {
namespace {

// Follows a chain of adjoining or overlapping sheets back to its first day. For a sheet from 21
// March, with others of 11-20 March and 1-10 March, the start moves to 11 March and then to 1
// March. A gap of one day ends the chain.
QDate sicknessStart(Company& company, const Hleht& sheet)
{
    QDate start = sheet.eskp;
    const auto sheets = sortedBy(company.table<Hleht>().where(&Hleht::ik, sheet.ik), &Hleht::eskp);
    // Latest start first, so one pass is enough: each step back can only be continued by a sheet
    // that starts earlier still.
    for (const Hleht& other : std::views::reverse(sheets))
        if (other.recno != sheet.recno && other.eskp.isValid() && other.eskp < start &&
            other.viimkp >= start.addDays(-1))
            start = other.eskp;
    return start;
}

/// Another copy has changed or deleted the sheet since it was opened, or another sheet of the person has its number.
Refusal refusalToSave(Company& company, const Hleht& row, const Hleht& opened)
{
    const auto table = company.table<Hleht>();
    // Record number 0 stands for a new sheet, which has no stored row to compare with.
    if (opened.recno != 0) {
        const Hleht stored = table.at(opened.recno);
        if (table.isDeleted(stored) || !sameFields(stored, opened))
            return changedMeanwhile("Haigusleht nr." + opened.hl_nr.trimmed());
    }
    // The caller has trimmed the number in `row` already, so only the stored side is trimmed here.
    // The sheet's own record is skipped, or it could not be saved again under its number.
    for (const Hleht& other : table.where(&Hleht::ik, row.ik))
        if (other.recno != opened.recno && other.hl_nr.trimmed() == row.hl_nr)
            return "Selle numbriga haigusleht on juba olemas!";
    return {};
}

} // namespace

std::vector<ListedSheet> sickSheets(Company& company)
{
    const auto persons = keyedBy(company.table<Ik>().all(), &Ik::ik);
    std::vector<ListedSheet> sheets;
    for (const Hleht& sheet : company.table<Hleht>().all())
        sheets.push_back({sheet, lookUp(persons, sheet.ik)});
    return sortedBy(sheets, [](const ListedSheet& row) { return std::pair(Ik::byName(row.person), row.hl_nr); });
}

std::vector<ListedSheet> sickSheetsIn(Company& company, QDate first, QDate last)
{
    // Both ends count as touching. A sheet without an end date drops out too, as an invalid date
    // compares below any valid one.
    const auto touches = [&](const Hleht& row) {
        return row.eskp.isValid() && row.eskp <= last && row.viimkp >= first;
    };
    return withPersons(company, filtered(company.table<Hleht>().all(&Hleht::hl_nr), touches));
}

std::vector<Hjaotus> partsOf(Company& company, const Hleht& sheet)
{
    // Numbers are compared without their padding, within the person's rows only.
    const auto isOfSheet = [&](const Hjaotus& part) { return part.hl_nr.trimmed() == sheet.hl_nr.trimmed(); };
    return sortedBy(filtered(company.table<Hjaotus>().where(&Hjaotus::ik, sheet.ik), isOfSheet), &Hjaotus::algus);
}

// Walks the period day by day, both ends included: 30 January to 2 February gives two rows of two
// days each. An invalid first or last day gives no rows.
std::vector<Hjaotus> splitSickness(QDate first, QDate last, const Holidays& holidays)
{
    std::vector<Hjaotus> parts;
    for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1)) {
        // The first row starts on the first day of the sickness, even in mid-month; the later ones
        // start on the 1st.
        if (parts.empty() || day.day() == 1)
            parts.push_back({.algus = day});
        Hjaotus& part = parts.back();
        part.lopp = day;
        ++part.kalpaevi;
        if (holidays.contains(day))
            ++part.rpyh;
        if (holidays.isWorkingDay(day))
            ++part.toopaevi;
    }
    return parts;
}

bool isTooLong(const Hleht& sheet)
{
    // The anniversary itself is still allowed: from 1 March 2023, an end on 1 March 2024 passes
    // and 2 March 2024 does not.
    return sheet.eskp.isValid() && sheet.viimkp > sheet.eskp.addYears(1);
}

std::optional<std::vector<Hjaotus>> splitSheet(Company& company, Hleht& sheet)
{
    // A missing end is no refusal: the split is then empty and the sheet counts 0 days.
    if ((sheet.viimkp.isValid() && sheet.viimkp < sheet.eskp) || isTooLong(sheet))
        return std::nullopt;
    std::vector<Hjaotus> parts = splitSickness(sheet.eskp, sheet.viimkp, holidaysOf(company));
    sheet.h_paevi = sum(parts, &Hjaotus::kalpaevi).toInt();
    return parts;
}

EarningsBase sicknessBase(Company& company, const Hleht& sheet, const EarningsBase& kept)
{
    if (!sheet.eskp.isValid())
        return EarningsBase(baseLength);
    // A sheet that is being moved is no sickness before itself.
    const QString own = sheet.recno == 0 ? QString() : company.table<Hleht>().at(sheet.recno).hl_nr;
    // A month row never crosses a month boundary, so its first day is enough to tell which month
    // its days belong to.
    std::map<Month, int> sickDays;
    for (const Hjaotus& part : company.table<Hjaotus>().where(&Hjaotus::ik, sheet.ik))
        if (part.hl_nr != own)
            sickDays[Month::of(part.algus)] += part.kalpaevi;
    // Sick pay and additional leave are no part of it; other vacation pay is.
    const BaseTerms terms{
        .gross = {.vacationPay = true, .sickPay = false}, .lessUnpaidDays = false, .days = [&](Month month) {
            // A 31-day month with 4 days of additional leave and 6 sick days on other sheets
            // counts as 21 days.
            return month.days() - additionalLeaveIn(company, sheet.ik, month).days - lookUp(sickDays, month);
        }};
    // The base is counted back from the month in which the chain of sheets began, so a
    // continuation sheet looks back from the same month as the first one.
    return earningsBase(company, sheet.ik, Month::of(sicknessStart(company, sheet)), terms, kept);
}

std::optional<Hleht> overlapOf(Company& company, const Hleht& sheet)
{
    // Both periods include their last day: a sheet that ends on the 10th overlaps one that starts
    // on the 10th, but not one that starts on the 11th.
    for (const Hleht& other : company.table<Hleht>().where(&Hleht::ik, sheet.ik))
        if (other.recno != sheet.recno && other.eskp.isValid() && other.eskp <= sheet.viimkp &&
            sheet.eskp <= other.viimkp)
            return other;
    return std::nullopt;
}

SavedSheet saveSickSheet(Company& company, const Hleht& edited, const Hleht& opened, const std::vector<Hjaotus>& parts)
{
    return company.transact([&]() -> SavedSheet {
        Hleht row = edited;
        row.recno = opened.recno;
        // Must come before refusalToSave, which compares this number as it stands.
        row.hl_nr = row.hl_nr.trimmed();
        // Counts both ends, so 1 to 10 March is 9 + 1 = 10 days; the count that came with `edited`
        // is overwritten.
        row.h_paevi = static_cast<int>(row.eskp.daysTo(row.viimkp)) + 1;
        if (Refusal refusal = refusalToSave(company, row, opened))
            return {.refusal = std::move(refusal)};
        // A day on two sheets, or on a sheet and a vacation, would be taken off the pay and the bases twice.
        if (const auto other = overlapOf(company, row))
            return {.refusal = "Haigusleht kattub sama töötaja haiguslehega nr." + other->hl_nr.trimmed() + " (" +
                               dateText(other->eskp) + " - " + dateText(other->viimkp) + ")!",
                    .overlaps = true,
                    .overlapped = other};
        if (const auto vacation = vacationOver(company, row.ik, row.eskp, row.viimkp))
            return {.refusal = "Haigusleht kattub sama töötaja puhkusega " + dateText(vacation->algus) + " - " +
                               dateText(vacation->lopp) + "!",
                    .overlaps = true};
        // Clears the rows under the person and number as opened. The next call clears only those
        // under the new number, so after a renumbering the old rows would stay behind and still
        // count as sick days.
        if (opened.recno != 0)
            replaceParts(company, opened, {});
        replaceParts(company, row, parts);
        // The sick days shorten the base hours of an accrual month.
        registers::markUncalculated(company, row.ik);
        return {opened.recno != 0 ? company.table<Hleht>().save(row, opened) : company.table<Hleht>().append(row)};
    });
}

std::optional<Hleht> addSickSheet(Company& company, int ik, const QString& number, QDate first, QDate last)
{
    Hleht sheet{.ik = ik, .hl_nr = number, .eskp = first, .viimkp = last};
    // saveSickSheet stores the base as it finds it, so it has to be on the sheet before the save.
    storeBase(sheet, sicknessBase(company, sheet));
    const SavedSheet saved = saveSickSheet(company, sheet, {}, splitSickness(first, last, holidaysOf(company)));
    return saved.refusal ? std::nullopt : std::optional(saved.row);
}

void deleteSickSheet(Company& company, const Hleht& sheet)
{
    company.transact([&] {
        // The rows are looked up by the number as stored, since the caller's copy may carry an
        // edited one.
        replaceParts(company, company.table<Hleht>().at(sheet.recno), {});
        company.table<Hleht>().remove(sheet);
        registers::markUncalculated(company, sheet.ik);
    });
}

void replaceParts(Company& company, const Hleht& sheet, const std::vector<Hjaotus>& parts)
{
    company.transact([&] {
        company.table<Hjaotus>().remove(partsOf(company, sheet));
        // Rows fresh from splitSickness carry no person or number; without the two set here,
        // partsOf would not find them again.
        for (Hjaotus part : parts) {
            part.ik = sheet.ik;
            part.hl_nr = sheet.hl_nr;
            company.table<Hjaotus>().append(part);
        }
    });
}

} // namespace tolvik::absence
