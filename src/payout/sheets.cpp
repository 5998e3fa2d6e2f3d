#include "payout/sheets.h"

#include "company/ids.h"
#include "payout/payout.h"
#include "payout/statuses.h"
#include "registers/persons.h"

namespace tolvik::payout {
namespace {

bool suitsKind(const Vmleht& sheet, const Kaader& details)
{
    switch (sheet.tyyp) {
    case SheetKind::CashForAll:
        return true;
    case SheetKind::CashWithoutAccount:
        return details.pank == 0 && details.pkonto == 0;
    case SheetKind::AllBanks:
        return details.pank != 0 && details.pkonto != 0;
    default:
        return details.pank == sheet.pank;
    }
}

Number advanceOf(Company& company, int ik)
{
    return company.table<Leping>().lookUp(&Leping::ik, ik).avanss.rounded();
}

/// Asks about every advance that is more than is payable; returns the persons who are to get it all the same.
std::set<int> confirmAdvances(Company& company, const Vmleht& sheet, const std::vector<SheetLine>& lines)
{
    const auto shortOfAdvance = company.transact([&] {
        const Paymaster paymaster(company, sheet);
        return filtered(lines, [&](const SheetLine& line) {
            Payout payout = paymaster.open(line.ik);
            return !searchNet(payout.rows, advanceOf(company, line.ik), payout.earlier, payout.terms);
        });
    });
    std::set<int> confirmed;
    for (const SheetLine& line : shortOfAdvance)
        if (confirmOverpayment(company.user(), payoutTitle(sheet, line.nimi)))
            confirmed.insert(line.ik);
    return confirmed;
}

/// Opened again, a payout offers no row for an item whose pay, vacation or deduction has since gone, so that saving it
/// would drop that amount. What keeps a payout's amounts, moving it or taxing it anew, leaves such a payout as it is.
bool holdsAllItsItems(const Payout& payout)
{
    return payout.stored.recno == 0 || sum(payout.rows, &PayableRow::vmax) == payout.stored.summa - payout.stored.ymar;
}

constexpr auto heldBack =
    "Väljamaksu kuupäeva ei muudetud, sest nende isikute väljamakseid ei saa teise kuusse viia:\n";

constexpr auto sentRefusal = "Toimingut ei tehtud, sest muutuksid juba panka saadetud väljamaksed:\n";

/// Thrown within a transaction to undo it whole; the caller returns the message.
struct Refusal {
    QString message;
};

/// Holds nothing, and says nothing, when another copy has the person.
Guard lockQuietly(Company& company, int ik)
{
    const auto person = company.table<Ik>().find(&Ik::ik, ik);
    return person ? company.table<Ik>().tryLock(*person) : Guard([] {});
}

/// "Kask, Kai  leht 12  20.04.2004", for each payout.
QStringList namesOf(Company& company, const std::vector<Vmaks>& payouts)
{
    const registers::Persons persons(company);
    const auto sheets = keyedBy(company.table<Vmleht>().all(), &Vmleht::id);
    QStringList lines;
    for (const Vmaks& payout : payouts) {
        const Vmleht& sheet = lookUp(sheets, payout.lehe_id);
        lines << persons[payout.ik].listName() + "  leht " + sheet.nimi.trimmed() + "  " + dateText(sheet.kuupaev);
    }
    return lines;
}

QString describe(Company& company, const std::vector<Vmaks>& payouts)
{
    return namesOf(company, payouts).join('\n');
}

/// Within a transaction: refuses, naming them, when some of the payouts are on a sheet that has gone to the bank.
void refuseSent(Company& company, const std::vector<Vmaks>& payouts)
{
    const auto sheets = keyedBy(company.table<Vmleht>().all(), &Vmleht::id);
    const auto sent = filtered(payouts, [&](const Vmaks& payout) { return lookUp(sheets, payout.lehe_id).saadetud; });
    if (!sent.empty())
        throw Refusal{sentRefusal + describe(company, sent)};
}

std::vector<Vmaks> storedNow(const std::vector<Retaxed>& changed)
{
    std::vector<Vmaks> payouts;
    payouts.reserve(changed.size());
    for (const Retaxed& change : changed)
        payouts.push_back(change.now);
    return payouts;
}

/// Within a transaction: taxes again the months that payouts have left, and refuses when that would change a payout
/// whose sheet has gone to the bank. Returns the payouts whose figures changed.
std::vector<Retaxed> retaxLeft(Company& company, const std::set<std::pair<int, Month>>& left)
{
    std::vector<Retaxed> changed;
    for (const auto& [ik, month] : left)
        std::ranges::move(retaxMonth(company, ik, month), std::back_inserter(changed));
    refuseSent(company, storedNow(changed));
    return changed;
}

/// Names each payout with its net and income tax before and after, with which the person is to be settled.
void tellRetaxed(Company& company, const std::vector<Retaxed>& changed)
{
    if (changed.empty())
        return;
    QStringList lines = namesOf(company, storedNow(changed));
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const auto& [was, now] = changed[i];
        lines[static_cast<qsizetype>(i)] += ": neto oli " + company.format(was.net()) + ", nüüd " +
                                            company.format(now.net()) + "; tulumaks oli " +
                                            company.format(was.tulumaks) + ", nüüd " + company.format(now.tulumaks);
    }
    company.user().tell("Kuu maksud arvutati ümber. Muutusid väljamaksed:\n" + lines.join('\n'));
}

/// Undoes the payouts, does `more`, and taxes again what stays in their months: all or nothing, and nothing when one of
/// them is on a sheet that has gone to the bank. Returns why it was refused, or no text.
QString undoAndRetax(Company& company, const std::vector<Vmaks>& payouts, const std::function<void()>& more = {})
{
    try {
        const std::vector<Retaxed> changed = company.transact([&] {
            // The bank has had them: undone, that money would be gone from the books and the declaration.
            refuseSent(company, payouts);
            std::set<std::pair<int, Month>> left;
            for (const Vmaks& payout : payouts) {
                vm_kustut(company, payout);
                left.emplace(payout.ik, payout.vmaks);
            }
            if (more)
                more();
            return retaxLeft(company, left);
        });
        tellRetaxed(company, changed);
        return {};
    } catch (const Refusal& refusal) {
        return refusal.message;
    }
}

} // namespace

void refreshSheets(Company& company)
{
    company.transact([&] {
        company.table<Vmdet>().modifyWhere(
            &Vmdet::ik, 0, [&](Vmdet& item) { item.ik = company.table<Vmaks>().lookUp(&Vmaks::id, item.vm_id).ik; });
        company.table<Vmleht>().modifyWhere(
            &Vmleht::txtyyp, "", [](Vmleht& sheet) { sheet.txtyyp = sheet.isBankSheet() ? "Pank" : "Kassa"; });
        teec3(company);
        teec_tun(company);
    });
}

QStringList sheetKinds(Company& company)
{
    QStringList kinds{"Kassa(kõik isikud)", "Kassa(isikud, kellel pole pangakontot)", "Kõik pangakontod"};
    for (const Pangad& bank : company.table<Pangad>().all())
        kinds << bank.nimetus;
    return kinds;
}

Vmleht addSheet(Company& company, int kind)
{
    return company.transact([&] {
        const int bank = kind - static_cast<int>(SheetKind::AllBanks);
        return company.table<Vmleht>().append({.id = getkey<Vmleht>(company),
                                               .tyyp = static_cast<SheetKind>(kind),
                                               .txtyyp = sheetKinds(company).value(kind - 1),
                                               .pank = bank > 0 ? company.table<Pangad>().all().at(bank - 1).kood : 0});
    });
}

std::vector<int> personsFor(Company& company, const Vmleht& sheet, const PersonFilter& filter)
{
    const auto personnel = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
    std::vector<int> chosen;
    for (const Ik& person : company.table<Ik>().all(&Ik::ik)) {
        const Kaader& details = lookUp(personnel, person.ik);
        const Leping& contract = lookUp(contracts, person.ik);
        const bool employed = contract.recno != 0 && !contract.endedBefore(company.month());
        const bool passes = (filter.department.isEmpty() || person.osakond == filter.department) &&
                            (filter.group.isEmpty() || lookUp(occupations, contract.amkood).amgrupp == filter.group);
        if ((filter.recipients ? details.saab_kp : passes && (employed || details.saab_kp)) &&
            suitsKind(sheet, details))
            chosen.push_back(person.ik);
    }
    return chosen;
}

std::map<int, QString> namesWithOccupation(Company& company)
{
    const auto contracts = keyedBy(company.table<Leping>().all(), &Leping::ik);
    const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
    std::map<int, QString> names;
    for (const Ik& person : company.table<Ik>().all())
        names[person.ik] =
            trimRight(person.listName() + ' ' + lookUp(occupations, lookUp(contracts, person.ik).amkood).amnim);
    return names;
}

std::vector<SheetLine> sheetLines(Company& company, const Vmleht& sheet, const std::vector<int>& waiting)
{
    auto payouts = keyedBy(company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id), &Vmaks::ik);
    for (const int ik : waiting)
        payouts.try_emplace(ik);
    const registers::Persons persons(company);
    const auto names = namesWithOccupation(company);
    std::vector<SheetLine> lines;
    lines.reserve(payouts.size());
    for (const auto& [ik, payout] : payouts)
        lines.push_back({ik, lookUp(names, ik), payout.net(), persons[ik].c_tun, payout.recno != 0});
    return persons.sorted(std::move(lines));
}

QString payoutTitle(const Vmleht& sheet, const QString& person)
{
    return "Väljamaks   " + sheet.nimi.trimmed() + "  " + dateText(sheet.kuupaev) + "  " + person;
}

bool confirmOverpayment(User& user, const QString& title)
{
    return user.ask(title + "\nväljamakstav netosumma on suurem kui arvestatud tasud!\nKas olete kindel, et soovite "
                            "seda summat välja maksta?");
}

bool isSent(Company& company, const Vmleht& sheet)
{
    return company.table<Vmleht>().lookUp(&Vmleht::id, sheet.id).saadetud;
}

void payInBulk(Company& company, const Vmleht& sheet, const std::vector<SheetLine>& lines, Bulk mode)
{
    if (isSent(company, sheet))
        return company.user().tell(sheetSent);
    std::vector<int> wanted;
    for (const SheetLine& line : lines)
        if (mode != Bulk::Recompute || !line.netosum.isZero())
            wanted.push_back(line.ik);
    // In the order of the persons' numbers, which is mostly that of their records, so that neighbouring locks join
    // into one: each lock costs more the more the program holds.
    std::ranges::sort(wanted);
    std::vector<Guard> locks;
    std::set<int> locked;
    for (const int ik : wanted)
        if (locks.emplace_back(registers::lockPerson(company, ik)))
            locked.insert(ik);
    const auto free = filtered(lines, [&](const SheetLine& line) { return locked.contains(line.ik); });
    const std::set<int> overpaid = mode == Bulk::PayAdvances ? confirmAdvances(company, sheet, free) : std::set<int>();
    const Guard banner = company.user().busy("Väljamaksete arvutamine ... ");
    const QStringList refused = company.transact([&] {
        company.table<Vmleht>().modify({sheet}, [&](Vmleht& row) { row.kuupaev = sheet.kuupaev; });
        const Paymaster paymaster(company, sheet);
        QStringList refusals;
        for (const SheetLine& line : free) {
            company.user().progress(line.nimi);
            Payout payout = paymaster.open(line.ik);
            if (mode == Bulk::PayAll)
                for (PayableRow& row : payout.rows)
                    row.vmax = row.onmaxta;
            if (mode == Bulk::PayAdvances) {
                const Number advance = advanceOf(company, line.ik);
                if (!searchNet(payout.rows, advance, payout.earlier, payout.terms) && overpaid.contains(line.ik))
                    overpayToNet(payout.rows, advance, payout.earlier, payout.terms);
            }
            if (mode == Bulk::Recompute && !holdsAllItsItems(payout))
                refusals << line.nimi + '\n' + sourceGone;
            else if (payout.rows.empty() || isAcceptable(payout.rows.front(), mode == Bulk::PayAdvances))
                paymaster.save(payout);
            else
                refusals << line.nimi + '\n' + amountRefused;
        }
        return refusals;
    });
    for (const QString& refusal : refused)
        company.user().tell(refusal);
}

void saveAdvances(Company& company, const std::vector<SheetLine>& lines)
{
    company.transact([&] {
        for (const SheetLine& line : lines)
            company.table<Leping>().modifyWhere(&Leping::ik, line.ik,
                                                [&](Leping& contract) { contract.avanss = line.netosum; });
    });
}

QString removeFromSheet(Company& company, const Vmleht& sheet, int ik)
{
    return undoAndRetax(company, filtered(company.table<Vmaks>().where(&Vmaks::ik, ik),
                                          [&](const Vmaks& payout) { return payout.lehe_id == sheet.id; }));
}

QString deleteSheet(Company& company, const Vmleht& sheet)
{
    std::vector<Vmaks> free;
    std::vector<Guard> locks;
    for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id)) {
        if (Guard lock = lockQuietly(company, payout.ik)) {
            locks.push_back(std::move(lock));
            free.push_back(payout);
        }
    }
    const bool allFree = free.size() == company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id).size();
    const QString refusal = undoAndRetax(company, free, [&] {
        if (allFree)
            company.table<Vmleht>().remove(sheet);
    });
    return !refusal.isEmpty() || allFree ? refusal : QString(someoneInUse);
}

namespace {

/// Within a transaction: saves every payout of the sheet again with its new date. Refuses, naming them, when some
/// cannot be saved with the amounts they have.
void movePayouts(Company& company, const Vmleht& moved, const std::vector<Vmaks>& payouts)
{
    company.table<Vmleht>().modify({moved}, [&](Vmleht& row) { row.kuupaev = moved.kuupaev; });
    const Paymaster paymaster(company, moved);
    const auto names = namesWithOccupation(company);
    QStringList refused;
    for (const Vmaks& stored : payouts) {
        Payout payout = paymaster.open(stored.ik);
        if (!holdsAllItsItems(payout))
            refused << lookUp(names, stored.ik) + " - " + sourceGone;
        else if (payout.rows.empty() || isAcceptable(payout.rows.front(), false))
            paymaster.save(payout);
        else
            refused << lookUp(names, stored.ik) + " - " + amountRefused;
    }
    if (!refused.isEmpty())
        throw Refusal{heldBack + refused.join('\n')};
}

} // namespace

QString moveSheet(Company& company, const Vmleht& sheet, QDate date)
{
    Vmleht moved = company.table<Vmleht>().find(&Vmleht::id, sheet.id).value_or(sheet);
    const Month left = Month::of(moved.kuupaev);
    moved.kuupaev = date;
    const std::vector<Vmaks> payouts = company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id);
    if (payouts.empty() || Month::of(date) == left) {
        company.table<Vmleht>().modify({moved}, [&](Vmleht& row) { row.kuupaev = date; });
        return {};
    }
    // What has gone to the bank keeps its payment month and its taxes.
    if (moved.saadetud)
        return sentRefusal + describe(company, payouts);
    const auto names = namesWithOccupation(company);
    std::vector<Guard> locks;
    QStringList held;
    for (const Vmaks& payout : payouts)
        if (Guard lock = lockQuietly(company, payout.ik))
            locks.push_back(std::move(lock));
        else
            held << lookUp(names, payout.ik) + " - " + registers::personInUse;
    if (!held.isEmpty())
        return heldBack + held.join('\n');
    try {
        const std::vector<Retaxed> changed = company.transact([&] {
            std::set<std::pair<int, Month>> months;
            for (const Vmaks& payout : payouts)
                months.emplace(payout.ik, left);
            movePayouts(company, moved, payouts);
            return retaxLeft(company, months);
        });
        tellRetaxed(company, changed);
        return {};
    } catch (const Refusal& refusal) {
        return refusal.message;
    }
}

std::vector<Ykandele> transfersOf(Company& company, const Vmleht& sheet)
{
    const registers::Persons persons(company);
    const auto personnel = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::vector<Ykandele> transfers;
    for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id)) {
        const Ik& person = persons[payout.ik];
        const Kaader& details = lookUp(personnel, payout.ik);
        if (!payout.net().isZero())
            transfers.push_back({{},
                                 payout.ik,
                                 person.listName(),
                                 person.pnimi,
                                 person.enimi,
                                 lookUp(banks, details.pank).nimetus,
                                 details.pank,
                                 details.pkonto,
                                 payout.net(),
                                 details.pomanik});
    }
    return transfers;
}

} // namespace tolvik::payout
