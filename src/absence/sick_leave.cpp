#include "absence/sick_leave.h"

#include "absence/days.h"
#include "records/accrual.h"
#include "registers/persons.h"

namespace tolvik::absence {
namespace {

QDate sicknessStart(Company& company, const Hleht& sheet)
{
    QDate start = sheet.eskp;
    const auto sheets = sortedBy(company.table<Hleht>().where(&Hleht::ik, sheet.ik), &Hleht::eskp);
    for (const Hleht& other : std::views::reverse(sheets))
        if (other.recno != sheet.recno && other.eskp.isValid() && other.eskp < start &&
            other.viimkp >= start.addDays(-1))
            start = other.eskp;
    return start;
}

/// The gross pay of each calculated month, without the active month's sick pay.
std::map<Month, Number> grossByMonth(Company& company, int ik)
{
    std::map<Month, Number> gross;
    const auto add = [&](const auto& row) {
        gross.try_emplace(row.kuunr, row.brutopalk - (row.kuunr == company.month() ? row.haig_vm : Number()));
    };
    std::ranges::for_each(archivedRowsOf<Tariif>(company, ik), add);
    std::ranges::for_each(company.table<Tariif>().where(&Tariif::ik, ik), add);
    return gross;
}

/// A payout-model month has no calculation that holds its gross. Additional leave is no part of it.
Number payoutGross(Company& company, int ik, Month month)
{
    const auto vacationPay = [month](const Puhkused& row) {
        return row.vmakskuu == month && row.liik != VacationKind::Additional ? row.tasu : Number();
    };
    return earnedIn(company, ik, month).income + sum(company.table<Puhkused>().where(&Puhkused::ik, ik), vacationPay);
}

std::map<Month, Shares> additionalLeaveByMonth(Company& company, int ik)
{
    std::map<Month, Shares> leave;
    for (const Puhkused& vacation : company.table<Puhkused>().where(&Puhkused::ik, ik))
        if (vacation.liik == VacationKind::Additional)
            for (const Pjaotus& share : company.table<Pjaotus>().where(&Pjaotus::id, vacation.id))
                leave[share.kuunr].push_back(share);
    return leave;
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
    const auto touches = [&](const Hleht& row) {
        return row.eskp.isValid() && row.eskp <= last && row.viimkp >= first;
    };
    return withPersons(company, filtered(company.table<Hleht>().all(&Hleht::hl_nr), touches));
}

std::vector<Hjaotus> partsOf(Company& company, const Hleht& sheet)
{
    const auto isOfSheet = [&](const Hjaotus& part) { return part.hl_nr.trimmed() == sheet.hl_nr.trimmed(); };
    return sortedBy(filtered(company.table<Hjaotus>().where(&Hjaotus::ik, sheet.ik), isOfSheet), &Hjaotus::algus);
}

std::vector<Hjaotus> splitSickness(QDate first, QDate last, const Holidays& holidays)
{
    std::vector<Hjaotus> parts;
    for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1)) {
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
    return sheet.eskp.isValid() && sheet.viimkp > sheet.eskp.addYears(1);
}

std::optional<std::vector<Hjaotus>> splitSheet(Company& company, Hleht& sheet)
{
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
    const auto gross = grossByMonth(company, sheet.ik);
    const auto leave = additionalLeaveByMonth(company, sheet.ik);
    // A sheet that is being moved is no sickness before itself.
    const QString own = sheet.recno == 0 ? QString() : company.table<Hleht>().at(sheet.recno).hl_nr;
    std::map<Month, int> sickDays;
    for (const Hjaotus& part : company.table<Hjaotus>().where(&Hjaotus::ik, sheet.ik))
        if (part.hl_nr != own)
            sickDays[Month::of(part.algus)] += part.kalpaevi;

    return baseBefore(Month::of(sicknessStart(company, sheet)), kept, [&](Month month) {
        const Shares& shares = lookUp(leave, month);
        const int days = month.days() - sum(shares, &Pjaotus::ppaevi).toInt() - lookUp(sickDays, month);
        const Number income = isPayoutMonth(company, month) ? payoutGross(company, sheet.ik, month)
                                                            : lookUp(gross, month) - sum(shares, &Pjaotus::summa);
        return BaseMonth{month, income, std::max(0, days)};
    });
}

std::optional<Hleht> saveSickSheet(Company& company, const Hleht& sheet, const std::vector<Hjaotus>& parts)
{
    return company.transact([&]() -> std::optional<Hleht> {
        Hleht row = sheet;
        row.hl_nr = row.hl_nr.trimmed();
        row.h_paevi = static_cast<int>(row.eskp.daysTo(row.viimkp)) + 1;
        // Stays 0 when another copy has deleted the sheet meanwhile, which is then added anew.
        row.recno = 0;
        const auto stored = company.table<Hleht>().where(&Hleht::ik, row.ik);
        for (const Hleht& other : stored)
            if (other.recno != sheet.recno && other.hl_nr.trimmed() == row.hl_nr)
                return std::nullopt;
        if (const auto former = std::ranges::find(stored, sheet.recno, &Hleht::recno); former != stored.end()) {
            row.recno = former->recno;
            replaceParts(company, *former, {});
        }
        replaceParts(company, row, parts);
        // The sick days shorten the base hours of an accrual month.
        registers::markUncalculated(company, row.ik);
        return company.table<Hleht>().save(row);
    });
}

std::optional<Hleht> addSickSheet(Company& company, int ik, const QString& number, QDate first, QDate last)
{
    Hleht sheet{.ik = ik, .hl_nr = number, .eskp = first, .viimkp = last};
    storeBase(sheet, sicknessBase(company, sheet));
    return saveSickSheet(company, sheet, splitSickness(first, last, holidaysOf(company)));
}

void deleteSickSheet(Company& company, const Hleht& sheet)
{
    company.transact([&] {
        replaceParts(company, company.table<Hleht>().at(sheet.recno), {});
        company.table<Hleht>().remove(sheet);
        registers::markUncalculated(company, sheet.ik);
    });
}

void replaceParts(Company& company, const Hleht& sheet, const std::vector<Hjaotus>& parts)
{
    company.transact([&] {
        company.table<Hjaotus>().remove(partsOf(company, sheet));
        for (Hjaotus part : parts) {
            part.ik = sheet.ik;
            part.hl_nr = sheet.hl_nr;
            company.table<Hjaotus>().append(part);
        }
    });
}

} // namespace tolvik::absence
