#include "absence/vacations.h"

#include "company/ids.h"
#include "payout/carried.h"
#include "payout/vacation_taxes.h"
#include "records/accrual.h"
#include "records/codes.h"
#include "records/payout.h"
#include "registers/left.h"
#include "registers/persons.h"

namespace tolvik::absence {
namespace {

std::vector<ListedVacation> byName(Company& company, const std::vector<Puhkused>& vacations)
{
    return sortedBy(withPersons(company, vacations), [](const ListedVacation& row) { return Ik::byName(row.person); });
}

/// The vacations saved after this one that moved the entitlement date, in their order.
std::vector<Puhkused> movedAfter(Company& company, const Puhkused& vacation)
{
    const auto isLater = [&](const Puhkused& row) { return row.id > vacation.id && row.mpe != 0; };
    return sortedBy(filtered(company.table<Puhkused>().where(&Puhkused::ik, vacation.ik), isLater), &Puhkused::id);
}

/// Walks the `later` vacations afresh from `from`, where they used to start from `formerFrom`, and stores their new
/// moves: a 29 February that one of them skipped may now lie outside its period, or one inside it. A compensation up
/// to a chosen day, whose move is no walk of its days, keeps its days. Returns where the last of them ends.
QDate walkAfresh(Company& company, const Leping& contract, const std::vector<Puhkused>& later, QDate formerFrom,
                 QDate from)
{
    for (Puhkused vacation : later) {
        const QDate formerTo = formerFrom.addDays(vacation.mpe);
        const bool byDaysTaken = vacation.liik != VacationKind::Compensation ||
                                 entitlementAfter(formerFrom, vacation, contract.puhkpvi) == formerTo;
        const QDate to = byDaysTaken ? entitlementAfter(from, vacation, contract.puhkpvi) : from.addDays(vacation.mpe);
        if (const int moved = static_cast<int>(from.daysTo(to)); moved != vacation.mpe) {
            vacation.mpe = moved;
            company.table<Puhkused>().update(vacation);
        }
        formerFrom = formerTo;
        from = to;
    }
    return from;
}

/// Moves the contract's date by the vacation's new move, and the vacations saved after it follow. Returns the period
/// in words.
QString moveEntitlement(Company& company, Leping& contract, Puhkused& vacation, const VacationDraft& draft)
{
    const QDate from = entitlementStart(company, contract, vacation);
    const QDate to =
        draft.saadapvi != 0 ? from.addDays(draft.saadapvi) : entitlementAfter(from, vacation, contract.puhkpvi);
    const int moved = static_cast<int>(from.daysTo(to));
    contract.puhkdate = walkAfresh(company, contract, movedAfter(company, vacation), from.addDays(vacation.mpe), to);
    vacation.mpe = moved;
    // A compensation whose days were typed counts no months, and is told in days as a vacation is.
    const QString period = draft.saadapvi != 0 ? QString::number(draft.kuid) + " kuu eest ajavahemikul " +
                                                     dateText(from) + " kuni " + dateText(to.addDays(-1))
                                               : QString::number(vacation.mpe) + " päeva eest ajavahemikul " +
                                                     dateText(from) + " kuni " + dateText(to.addDays(-1));
    return "Puhkus on arvestatud " + period;
}

/// The end that the contract had before the compensation is kept, for its deletion to put back.
void endContract(Leping& contract, Puhkused& compensation, QDate end)
{
    if (!compensation.lp_pandud)
        compensation.eel_lopp = contract.lopp;
    compensation.lp_pandud = true;
    contract.lopp = end;
}

Avanss interimPayoutOf(Company& company, const Puhkused& vacation)
{
    Avanss payout = company.table<Avanss>().lookUp(&Avanss::id, vacation.id);
    payout.id = vacation.id;
    payout.ik = vacation.ik;
    payout.liik = vacation.liik == VacationKind::Additional ? InterimKind::AdditionalLeave : InterimKind::VacationPay;
    payout.lehe_nr = "Puhkused";
    payout.vmaks = vacation.vmaksk1.lastDay();
    payout.kuunr = vacation.vmaksk1;
    payout.summa = netOf(vacation);
    payout.bruto = vacation.tasu;
    payout.tkmakse = vacation.tkmakse;
    payout.kpmakse = vacation.kpmakse;
    return payout;
}

/// The vacation's interim payout as the bank was sent it; absent when it has not gone to the bank.
std::optional<Avanss> sentPayout(Company& company, int id)
{
    const auto payout = company.table<Avanss>().find(&Avanss::id, id);
    return id != 0 && payout && payout->saadetud ? payout : std::nullopt;
}

/// The payout sheet of a paid item of the vacation; absent when no payout of the month pays it.
std::optional<Vmleht> payingSheet(Company& company, int id)
{
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::a_id, id))
        if (item.tyyp == ItemKind::VacationPay) {
            const Vmaks payout = company.table<Vmaks>().lookUp(&Vmaks::id, item.vm_id);
            return company.table<Vmleht>().lookUp(&Vmleht::id, payout.lehe_id);
        }
    return std::nullopt;
}

QString sentText(Company& company, const Avanss& payout)
{
    return "Puhkuse väljamakse lehel " + payout.lehe_nr.trimmed() + " (" + dateText(payout.vmaks) + ", " +
           company.format(payout.summa) + ") on juba panka saadetud.";
}

bool paysTheSame(const Avanss& sent, const Avanss& payout)
{
    return sent.ik == payout.ik && sent.liik == payout.liik && sent.vmaks == payout.vmaks &&
           sent.kuunr == payout.kuunr && sent.summa == payout.summa && sent.bruto == payout.bruto &&
           sent.tkmakse == payout.tkmakse && sent.kpmakse == payout.kpmakse;
}

void replaceShares(Company& company, const Puhkused& vacation, const Shares& shares)
{
    company.table<Pjaotus>().removeWhere(&Pjaotus::id, vacation.id);
    for (Pjaotus share : shares) {
        share.id = vacation.id;
        share.ik = vacation.ik;
        company.table<Pjaotus>().append(share);
    }
}

/// Where the entitlement date stands once `gone` is deleted: the vacations saved after it start its period.
QDate entitlementWithout(Company& company, const Leping& contract, const Puhkused& gone)
{
    if (!hasEntitlement(contract) || gone.mpe == 0)
        return contract.puhkdate.addDays(-gone.mpe);
    const std::vector<Puhkused> later = movedAfter(company, gone);
    const QDate formerFrom = contract.puhkdate.addDays(-sum(later, &Puhkused::mpe).toInt());
    return walkAfresh(company, contract, later, formerFrom, formerFrom.addDays(-gone.mpe));
}

/// A compensation takes no days off.
bool takesDays(const Puhkused& vacation)
{
    return vacation.liik != VacationKind::Compensation && vacation.paevi > 0 && vacation.algus.isValid() &&
           vacation.lopp.isValid();
}

/// A vacation's pay, days and dates, which a payment of it read.
auto paidFigures(const Puhkused& vacation)
{
    return std::tuple(vacation.liik, vacation.algus, vacation.lopp, vacation.paevi, vacation.tasu, vacation.vmakskuu,
                      vacation.vmaksk1.isEmpty() ? vacation.vmakskuu : vacation.vmaksk1);
}

bool changesWhatWasPaid(const Puhkused& stored, const Puhkused& row)
{
    return paidFigures(stored) != paidFigures(row);
}

/// A sheet gone to the bank that has paid something of the vacation; none when no such sheet has.
std::optional<Vmleht> sentPayingSheet(Company& company, int id)
{
    const std::set<int> sent = payout::sentSheets(company);
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::a_id, id))
        if (item.tyyp == ItemKind::VacationPay && !item.brsumma.isZero())
            if (const int sheet = company.table<Vmaks>().lookUp(&Vmaks::id, item.vm_id).lehe_id; sent.contains(sheet))
                return company.table<Vmleht>().lookUp(&Vmleht::id, sheet);
    return std::nullopt;
}

/// The vacation without what its save takes from the stored row or works out afresh.
Puhkused asTheCardHasIt(Puhkused vacation)
{
    vacation.makstud = vacation.tulumaks = vacation.kpmakse = vacation.tkmakse = 0;
    vacation.mpe = 0;
    vacation.lp_pandud = false;
    vacation.eel_lopp = {};
    return vacation;
}

/// What the save keeps of the stored row: the payment marks, the moves, and what a payout gone to the bank withheld.
void keepStored(Puhkused& row, const Puhkused& stored, bool paidOnSentSheet)
{
    row.recno = stored.recno;
    row.makstud = stored.makstud;
    row.mpe = stored.mpe;
    row.lp_pandud = stored.lp_pandud;
    row.eel_lopp = stored.eel_lopp;
    if (paidOnSentSheet)
        std::tie(row.tulumaks, row.kpmakse, row.tkmakse) = std::tuple(stored.tulumaks, stored.kpmakse, stored.tkmakse);
}

QString periodText(const Puhkused& vacation)
{
    return dateText(vacation.algus) + " - " + dateText(vacation.lopp);
}

/// Why the draft may not be stored: another copy has changed or deleted the vacation since the card opened it, it
/// shares a day with another absence of the person, or a sheet gone to the bank has paid it as it stood.
Refusal refusalToSave(Company& company, const VacationDraft& draft, const std::optional<Puhkused>& stored,
                      const std::optional<Vmleht>& sentSheet)
{
    if (draft.opened && (!stored || !sameFields(asTheCardHasIt(*stored), asTheCardHasIt(*draft.opened))))
        return changedMeanwhile("Puhkus " + periodText(*draft.opened));
    if (const auto other = overlapOf(company, draft.row))
        return "Puhkus kattub sama töötaja puhkusega " + periodText(*other) + "!";
    if (const auto sheet = sickSheetOver(company, draft.row))
        return "Puhkus kattub sama töötaja haiguslehega nr." + sheet->hl_nr.trimmed() + " (" + dateText(sheet->eskp) +
               " - " + dateText(sheet->viimkp) + ")!";
    if (sentSheet && stored && changesWhatWasPaid(*stored, draft.row))
        return "Puhkust ei saa muuta, kuna see on välja makstud lehel " + sentSheet->nimi.trimmed() + " (" +
               dateText(sentSheet->kuupaev) + "), mis on juba panka saadetud.";
    return {};
}

} // namespace

std::vector<ListedVacation> vacationsOfMonth(Company& company)
{
    return byName(company, company.table<Puhkused>().where(&Puhkused::vmakskuu, company.month()));
}

std::vector<ListedVacation> vacationsIn(Company& company, QDate first, QDate last,
                                        const std::vector<VacationKind>& kinds)
{
    const auto isListed = [&](const Puhkused& row) {
        const QDate end = std::max(row.algus, row.lopp);
        const bool touches = row.algus.isValid() && row.algus <= last && end >= first;
        const bool accounted = Month::of(first) <= row.vmakskuu && row.vmakskuu <= Month::of(last);
        return std::ranges::count(kinds, row.liik) > 0 &&
               (touches || (row.liik == VacationKind::Compensation && accounted));
    };
    return byName(company, filtered(company.table<Puhkused>().all(), isListed));
}

QString occupationOf(Company& company, int ik)
{
    const int code = company.table<Leping>().lookUp(&Leping::ik, ik).amkood;
    return company.table<Ametid>().lookUp(&Ametid::amkood, code).amnim;
}

bool isContradictory(const Leping& contract)
{
    return contract.puhk_ting && contract.minp_x.isZero() && contract.kuupalk.isZero() && contract.tunni_t.isZero();
}

bool hasEntitlement(const Leping& contract)
{
    return contract.puhkdate.isValid() && contract.puhkpvi != 0;
}

QDate entitlementAfter(QDate from, const Puhkused& vacation, int daysAYear)
{
    const Number steps = Number(vacation.paevi) * vacation.algus.daysInYear() / daysAYear;
    for (int left = steps.rounded().toInt(); left > 0; --left) {
        from = from.addDays(1);
        if (from.month() == 2 && from.day() == 29)
            from = from.addDays(1);
    }
    return from;
}

std::optional<Puhkused> overlapOf(Company& company, const Puhkused& vacation)
{
    return takesDays(vacation) ? vacationOver(company, vacation.ik, vacation.algus, vacation.lopp, vacation.id)
                               : std::nullopt;
}

std::optional<Puhkused> vacationOver(Company& company, int ik, QDate first, QDate last, int except)
{
    for (const Puhkused& other : company.table<Puhkused>().where(&Puhkused::ik, ik))
        if (other.id != except && takesDays(other) && other.algus <= last && first <= other.lopp)
            return other;
    return std::nullopt;
}

std::optional<Hleht> sickSheetOver(Company& company, const Puhkused& vacation)
{
    if (!takesDays(vacation))
        return std::nullopt;
    for (const Hleht& sheet : company.table<Hleht>().where(&Hleht::ik, vacation.ik))
        if (sheet.eskp.isValid() && sheet.eskp <= vacation.lopp && vacation.algus <= sheet.viimkp)
            return sheet;
    return std::nullopt;
}

Refusal changedMeanwhile(const QString& record)
{
    return record + ": teine kasutaja on seda vahepeal muutnud või selle kustutanud.";
}

Refusal sentPayoutRefusal(Company& company, int id, const std::function<bool(const Avanss& sent)>& alters,
                          const QString& forbidden)
{
    if (const auto sent = sentPayout(company, id); sent && alters(*sent))
        return sentText(company, *sent) + ' ' + forbidden;
    return {};
}

namespace {

/// A vacation within the active accrual-model month, or paid in it, goes into the person's calculation: once their
/// wage or a deduction out of it has left the company, a vacation that changes there is refused. No text otherwise.
Refusal changesWhatLeft(Company& company, const Puhkused& before, const Puhkused& after)
{
    const auto figures = [](const Puhkused& row) {
        return std::tie(row.ik, row.liik, row.algus, row.lopp, row.paevi, row.tasu, row.vmakskuu);
    };
    if (company.on_vma() || figures(before) == figures(after))
        return {};
    const Month month = company.month();
    for (const Puhkused* vacation : {&before, &after})
        if (vacation->ik != 0 && (vacation->vmakskuu == month ||
                                  (Month::of(vacation->algus) <= month && month <= Month::of(vacation->lopp))))
            if (Refusal refusal =
                    registers::leftRefusal(company, vacation->ik, registers::leftTheCompany(company, vacation->ik)))
                return refusal;
    return {};
}

} // namespace

void markForRecalculation(Company& company, const Puhkused& vacation)
{
    registers::markUncalculated(company, vacation.ik);
    if (vacation.paevi != 0)
        registers::markChanged(company, vacation.ik);
}

SavedVacation saveVacation(Company& company, const VacationDraft& draft)
{
    return company.transact([&] {
        const auto stored = company.table<Puhkused>().find(&Puhkused::id, draft.row.id);
        const auto sentSheet = draft.row.id == 0 ? std::nullopt : sentPayingSheet(company, draft.row.id);
        if (Refusal refusal = refusalToSave(company, draft, stored, sentSheet))
            return SavedVacation{.refusal = std::move(refusal)};
        Puhkused row = draft.row;
        keepStored(row, stored.value_or(Puhkused()), sentSheet.has_value());
        if (row.id == 0)
            row.id = getkey<Puhkused>(company);
        storeBase(row, draft.base);

        QString period;
        if (auto contract = company.table<Leping>().find(&Leping::ik, row.ik)) {
            const Leping before = *contract;
            if (draft.tlp_lopp.isValid())
                endContract(*contract, row, draft.tlp_lopp);
            if (draft.tehadat && hasEntitlement(*contract))
                period = moveEntitlement(company, *contract, row, draft);
            company.table<Leping>().save(*contract, before);
        }
        // The contract has moved already; the refusal takes that back with the rest.
        const auto alters = [&](const Avanss& sent) {
            return !draft.tee_vv || !paysTheSame(sent, interimPayoutOf(company, row)) ||
                   (stored && changesWhatWasPaid(*stored, row));
        };
        if (Refusal refusal =
                sentPayoutRefusal(company, row.id, alters, "Selle summat ega päevi ei saa muuta ega tühistada."))
            return SavedVacation{.refusal = std::move(refusal)};
        if (Refusal refusal = changesWhatLeft(company, stored.value_or(Puhkused()), row))
            return SavedVacation{.refusal = std::move(refusal)};
        row = stored ? company.table<Puhkused>().save(row, *stored) : company.table<Puhkused>().append(row);
        replaceShares(company, row, draft.shares);
        if (draft.tee_vv)
            company.table<Avanss>().save(interimPayoutOf(company, row));
        else
            company.table<Avanss>().removeWhere(&Avanss::id, row.id);
        markForRecalculation(company, row);
        // Those of its month saved after it count it as paid already.
        payout::retaxVacations(company, row.ik);
        return SavedVacation{company.table<Puhkused>().lookUp(&Puhkused::id, row.id), period};
    });
}

Puhkused addRegularVacation(Company& company, int ik, QDate start, int days)
{
    VacationDraft draft(company, ik, VacationKind::Regular);
    draft.row.algus = start;
    draft.row.paevi = days;
    draft.recalculate();
    if (draft.page() == VacationPage::FixedPay) {
        for (Pjaotus& share : draft.shares)
            share.ttunnid = share.tpaevi * 8;
        draft.split();
    }
    return saveVacation(company, draft).row;
}

QString deleteVacation(Company& company, int id)
{
    return company.transact([&]() -> QString {
        const auto vacation = company.table<Puhkused>().find(&Puhkused::id, id);
        if (!vacation)
            return {};
        if (const auto sheet = payingSheet(company, id))
            return "Puhkust ei saa kustutada, kuna see on välja makstud lehel " + sheet->nimi.trimmed() + " (" +
                   dateText(sheet->kuupaev) + ").";
        if (!vacation->makstud.isZero())
            return "Puhkust ei saa kustutada, kuna seal on väljamakstud tasusid!";
        if (const auto sent = sentPayout(company, id))
            return sentText(company, *sent) + " Puhkust ei saa kustutada.";
        if (Refusal refusal = changesWhatLeft(company, *vacation, {}))
            return refusal.text;
        company.table<Pjaotus>().removeWhere(&Pjaotus::id, id);
        company.table<Puhkused>().removeWhere(&Puhkused::id, id);
        company.table<Avanss>().removeWhere(&Avanss::id, id);
        registers::markUncalculated(company, vacation->ik);
        registers::markChanged(company, vacation->ik);
        company.table<Leping>().modifyWhere(&Leping::ik, vacation->ik, [&](Leping& contract) {
            contract.puhkdate = entitlementWithout(company, contract, *vacation);
            if (vacation->lp_pandud)
                contract.lopp = vacation->eel_lopp;
        });
        payout::retaxVacations(company, vacation->ik);
        return {};
    });
}

} // namespace tolvik::absence
