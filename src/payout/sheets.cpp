#include "payout/sheets.h"

#include "company/ids.h"
#include "payout/carried.h"
#include "payout/payees_tax.h"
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

/// Holds nothing, and says nothing, when another copy has the person.
Guard lockQuietly(Company& company, int ik)
{
    const auto person = company.table<Ik>().find(&Ik::ik, ik);
    return person ? company.table<Ik>().tryLock(*person) : Guard([] {});
}

/// Undoes the payouts, does `more`, and taxes again what stays in their months: all or nothing, and nothing when one of
/// them is on a sheet that has gone to the bank.
Retaxing undoAndRetax(Company& company, const std::vector<Vmaks>& payouts, const std::function<void()>& more = {})
{
    return company.transact([&] {
        // The bank has had them: undone, that money would be gone from the books and the declaration.
        if (Refusal refusal = refuseSent(company, payouts))
            return Retaxing{.refusal = std::move(refusal)};
        std::set<std::pair<int, Month>> left;
        for (const Vmaks& payout : payouts) {
            vm_kustut(company, payout);
            left.emplace(payout.ik, payout.vmaks);
        }
        if (more)
            more();
        return retaxMonths(company, left);
    });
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

Vmleht newSheet(Company& company, int kind)
{
    const int bank = kind - static_cast<int>(SheetKind::AllBanks);
    return {.tyyp = static_cast<SheetKind>(kind),
            .txtyyp = sheetKinds(company).value(kind - 1),
            .pank = bank > 0 ? company.table<Pangad>().all().at(bank - 1).kood : 0};
}

Vmleht storeSheet(Company& company, Vmleht sheet)
{
    return company.transact([&] {
        sheet.id = getkey<Vmleht>(company);
        return company.table<Vmleht>().append(sheet);
    });
}

Vmleht addSheet(Company& company, int kind)
{
    return storeSheet(company, newSheet(company, kind));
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
    auto payouts = sheet.id == 0 ? std::map<int, Vmaks>()
                                 : keyedBy(company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id), &Vmaks::ik);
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
    return sentSheets(company).contains(sheet.id);
}

namespace {

/// What a bulk payment stored: the payouts whose figures its re-taxing changed, and those it left out, with why.
struct Bulked {
    Refusal refusal;
    std::vector<Retaxed> changed;
    QStringList leftOut;
};

/// Within a transaction: sets the amounts of each payout as the mode says and saves it.
Bulked payEach(Company& company, const Vmleht& sheet, const std::vector<SheetLine>& lines, Bulk mode,
               const std::set<int>& overpaid)
{
    company.table<Vmleht>().modify({sheet}, [&](Vmleht& row) { row.kuupaev = sheet.kuupaev; });
    const Paymaster paymaster(company, sheet);
    const MonthFacts facts(company);
    Bulked result;
    for (const SheetLine& line : lines) {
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
        if (mode == Bulk::Recompute && !holdsAllItsItems(payout)) {
            result.leftOut << line.nimi + '\n' + sourceGone;
        } else if (payout.rows.empty() || isAcceptable(payout.rows.front(), mode == Bulk::PayAdvances)) {
            Retaxing saved = paymaster.save(payout, facts);
            if (saved.refusal)
                return {.refusal = std::move(saved.refusal)};
            std::ranges::move(saved.changed, std::back_inserter(result.changed));
        } else {
            result.leftOut << line.nimi + '\n' + amountRefused;
        }
    }
    return result;
}

} // namespace

std::vector<Retaxed> payInBulk(Company& company, const Vmleht& sheet, const std::vector<SheetLine>& lines, Bulk mode)
{
    if (isSent(company, sheet))
        return company.user().tell(sheetSent), std::vector<Retaxed>();
    // Recomputing leaves out whoever has nothing on the sheet, but not a payout whose items cancel each other out.
    const auto stored = keyedBy(company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id), &Vmaks::ik);
    const auto hasTaxes = [&](const SheetLine& line) {
        const Vmaks& payout = lookUp(stored, line.ik);
        return line.isSaved && bearsTaxes(payout, payout.summa - payout.ymar);
    };
    std::vector<int> wanted;
    for (const SheetLine& line : lines)
        if (mode != Bulk::Recompute || !line.netosum.isZero() || hasTaxes(line))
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
    const Bulked bulked = company.transact([&] { return payEach(company, sheet, free, mode, overpaid); });
    if (bulked.refusal)
        company.user().tell(bulked.refusal.text);
    for (const QString& refusal : bulked.leftOut)
        company.user().tell(refusal);
    return bulked.changed;
}

void saveAdvances(Company& company, const std::vector<SheetLine>& lines)
{
    company.transact([&] {
        for (const SheetLine& line : lines)
            company.table<Leping>().modifyWhere(&Leping::ik, line.ik,
                                                [&](Leping& contract) { contract.avanss = line.netosum; });
    });
}

Retaxing removeFromSheet(Company& company, const Vmleht& sheet, int ik)
{
    // The accrual engine's rows have no sheet; one not yet stored has no payouts.
    if (sheet.id == 0)
        return {};
    return undoAndRetax(company, filtered(company.table<Vmaks>().where(&Vmaks::ik, ik),
                                          [&](const Vmaks& payout) { return payout.lehe_id == sheet.id; }));
}

namespace {

constexpr auto notDeleted = "Väljamaksulehte ei kustutatud, sest nende isikute andmed on hetkel kellegi poolt "
                            "kasutusel:\n";

/// Locks the persons of the payouts; the names of those whom another copy holds are added to `held`.
std::vector<Guard> lockAll(Company& company, const std::vector<Vmaks>& payouts, QStringList& held)
{
    const auto names = namesWithOccupation(company);
    std::vector<Guard> locks;
    for (const Vmaks& payout : payouts)
        if (Guard lock = lockQuietly(company, payout.ik))
            locks.push_back(std::move(lock));
        else
            held << lookUp(names, payout.ik) + " - " + registers::personInUse;
    return locks;
}

} // namespace

Retaxing deleteSheet(Company& company, const Vmleht& sheet)
{
    const std::vector<Vmaks> payouts = company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id);
    QStringList held;
    const std::vector<Guard> locks = lockAll(company, payouts, held);
    // Undoing only some of them would leave a sheet that neither pays what it did nor can be deleted.
    if (!held.isEmpty())
        return {.refusal = notDeleted + held.join('\n')};
    return undoAndRetax(company, payouts, [&] { company.table<Vmleht>().remove(sheet); });
}

namespace {

/// Within a transaction: saves every payout of the sheet again with its new date. Refuses, naming them, when some
/// cannot be saved with the amounts they have. The moved payouts whose figures changed are among those returned.
Retaxing movePayouts(Company& company, const Vmleht& moved, const std::vector<Vmaks>& payouts)
{
    company.table<Vmleht>().modify({moved}, [&](Vmleht& row) { row.kuupaev = moved.kuupaev; });
    const Paymaster paymaster(company, moved);
    const MonthFacts facts(company);
    const auto names = namesWithOccupation(company);
    QStringList refused;
    Retaxing result;
    for (const Vmaks& stored : payouts) {
        Payout payout = paymaster.open(stored.ik);
        if (!holdsAllItsItems(payout)) {
            refused << lookUp(names, stored.ik) + " - " + sourceGone;
        } else if (payout.rows.empty() || isAcceptable(payout.rows.front(), false)) {
            Retaxing saved = paymaster.save(payout, facts);
            if (saved.refusal)
                return saved;
            // The moved payout itself, against its figures before the move, even when its new month taxed it again.
            const Vmaks now = company.table<Vmaks>().lookUp(&Vmaks::id, stored.id);
            if (std::tuple(now.net(), now.tulumaks, now.sotsmaks) !=
                std::tuple(stored.net(), stored.tulumaks, stored.sotsmaks))
                result.changed.push_back({stored, now});
            for (Retaxed& other : saved.changed)
                if (other.now.id != stored.id)
                    result.changed.push_back(other);
        } else {
            refused << lookUp(names, stored.ik) + " - " + amountRefused;
        }
    }
    if (!refused.isEmpty())
        result.refusal = heldBack + refused.join('\n');
    return result;
}

} // namespace

Retaxing moveSheet(Company& company, const Vmleht& sheet, QDate date)
{
    Vmleht moved = company.table<Vmleht>().find(&Vmleht::id, sheet.id).value_or(sheet);
    const Month left = Month::of(moved.kuupaev);
    const std::vector<Vmaks> payouts = company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id);
    // What has gone to the bank keeps its date, its payment month and its taxes.
    if (moved.kuupaev != date && isSent(company, moved)) {
        Refusal refusal = refuseSent(company, payouts);
        return {.refusal = refusal ? refusal : Refusal(sheetSent)};
    }
    moved.kuupaev = date;
    if (payouts.empty() || Month::of(date) == left) {
        company.table<Vmleht>().modify({moved}, [&](Vmleht& row) { row.kuupaev = date; });
        return {};
    }
    QStringList held;
    const std::vector<Guard> locks = lockAll(company, payouts, held);
    if (!held.isEmpty())
        return {.refusal = heldBack + held.join('\n')};
    return company.transact([&] {
        Retaxing result = movePayouts(company, moved, payouts);
        if (result.refusal)
            return result;
        std::set<std::pair<int, Month>> months;
        for (const Vmaks& payout : payouts)
            months.emplace(payout.ik, left);
        Retaxing retaxed = retaxMonths(company, months);
        std::ranges::move(retaxed.changed, std::back_inserter(result.changed));
        result.refusal = std::move(retaxed.refusal);
        return result;
    });
}

std::vector<Ykandele> payeeTransfersOf(Company& company, const Vmleht& sheet, bool covered)
{
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::vector<Ykandele> transfers;
    for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id)) {
        if (sheet.id == 0 || coversDeductions(payout) != covered)
            continue;
        for (const auto& [payee, deduction, amount] : passedOnToPayees(company, payout, recipients)) {
            const QString name = payee ? payee.name : "nr " + QString::number(payee.number);
            transfers.push_back({{},
                                 payout.ik,
                                 covered ? name : name + " (" + persons[payout.ik].fullName() + ")",
                                 name,
                                 {},
                                 lookUp(banks, payee.bank).nimetus,
                                 payee.bank,
                                 payee.account,
                                 amount,
                                 payee.holder});
        }
    }
    return transfers;
}

std::vector<Ykandele> transfersOf(Company& company, const Vmleht& sheet)
{
    const registers::Persons persons(company);
    const auto personnel = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::vector<Ykandele> transfers;
    // A sheet not yet stored has none; the rows without a sheet are the accrual engine's.
    if (sheet.id == 0)
        return transfers;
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
    if (sheet.isBankSheet())
        std::ranges::move(payeeTransfersOf(company, sheet), std::back_inserter(transfers));
    return transfers;
}

} // namespace tolvik::payout
