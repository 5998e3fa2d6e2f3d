/*
 * Shows the allowance rows of Komand in a list, edits them one at a time on a card and deletes
 * marked rows together at the end. komand runs the list and passes each edit to kom_edit, which
 * hands the edited row and the row as opened to saveAllowance. Deleting takes two steps: the
 * delete key toggles a record number in a set that lives as long as komand runs, and once the list
 * has closed del_ctrl asks a single question for all marked rows before deleteAllowances receives
 * them.
 */
#include "accrual/allowances.h"
#include "accrual/forms/programs.h"
#include "registers/forms/code_register.h"
#include "registers/persons.h"
#include "widgets/messages.h"

namespace tolvik::accrual {
namespace {

using namespace widgets;

QString numberAndName(const Ik& person)
{
    return QString::number(person.ik) + "  " + person.listName();
}

// Keeps the focus in the person field until the code is found in Ik. A code of 0 is reported as
// empty, other unknown codes as missing from the register.
Leave isik_va(Company& company, int ik)
{
    if (company.table<Ik>().contains(&Ik::ik, ik))
        return Leave::Allow;
    veakdis(ik == 0 ? "                    Isiku kood ei tohi olla tühi. "
                    : "           Isikut pole isikuandmete andmebaasis. ");
    return Leave::Stay;
}

std::optional<Komand> kom_edit(Company& company, const Komand& opened)
{
    Komand row = opened;
    Card card(" Päevaraha ");
    // A recno of 0 marks a row that is not stored yet, and the person can be chosen only then. For
    // a stored row the name comes from the row's own pnimi and enimi, not from Ik.
    if (row.recno == 0)
        card.choice("Isik:", row.ik, choicesOf(company.table<Ik>().all(&Ik::ik), &Ik::ik, numberAndName))
            .staysOnTab()
            .onLeave([&] { return isik_va(company, row.ik); });
    else
        card.shown("Isik: ", [&] { return numberAndName({.ik = row.ik, .pnimi = row.pnimi, .enimi = row.enimi}); })
            .width(32);
    card.amount("Arvestatud:", row.arv_kom).blankZero();
    card.amount("Väljamakstud:", row.maks_kom).blankZero();
    card.date("Väljamakse kuupäev:", row.maks_kp);

    // Stays empty until a save goes through, so the caller can tell a cancelled card from a stored
    // row.
    std::optional<Komand> stored;
    // Every refusal is shown before the save gives up, so the user learns of all of them in one
    // go. saveAllowance can still refuse afterwards, and then stored stays unset too.
    card.onSave([&] {
        const QStringList refusals = allowanceRefusals(row);
        for (const QString& refusal : refusals)
            teade(refusal);
        if (!refusals.isEmpty())
            return;
        const SavedAllowance saved = saveAllowance(company, row, opened);
        if (saved.refusal)
            return teade(saved.refusal.text);
        stored = saved.row;
    });
    card.run();
    return stored;
}

/// Whether the rows marked for deletion are to go; "Ei" keeps them.
bool del_ctrl(const QString& label, size_t count)
{
    // Chooses the Estonian singular or plural: a count of 1 gives "1 kirje ... selle", a count of
    // 3 gives "3 kirjet ... need".
    const bool many = count > 1;
    const QString text = label + " andmebaasis on " + QString::number(count) + " kirje" + (many ? "t " : " ") +
                         "kustutamiseks ära märgitud.\n Kas kustutame " + (many ? "need " : "selle ") + "ära? ";
    // Answers count from 1, so "Jah" is 1 and the preselected 2 is "Ei". An answer of 0 means no
    // button was chosen: the question is put again, from then on with the bell.
    for (bool again = false;; again = true)
        if (const int answer = showMessage({.title = " Kustutamise kontroll ",
                                            .text = text,
                                            .buttons = {"Jah", "Ei"},
                                            .mark = Mark::Question,
                                            .bell = again,
                                            .preselected = 2}))
            return answer == 1;
}

} // namespace

void komand(Company& company)
{
    if (company.table<Ik>().isEmpty())
        return teade2("Puuduvad andmed isikute kohta.");
    if (!company.table<Komand>().exists())
        return veakdis(" NB! Puudub fail KOMAND.DBF !\n"
                       "   Tõenäoline põhjus: Fail puudub palgaarvestuse failide seast !  \n"
                       "                      Taastage fail originaalketastelt, kopeeri-  \n"
                       "                      des faili palgaarvestuse failide kataloogi !");

    const Guard opened = company.ava<Komand>();
    // Ctrl+T only marks a row, so that a slip of the finger can be taken back when the list closes.
    std::set<int> marked;
    List<Komand> list(" Päevaraha arvestus ", [&] { return company.table<Komand>().all(); });
    list.column("Kustutada", [&](const Komand& row) { return QString(marked.contains(row.recno) ? "X" : ""); });
    list.column("Isiku kood", &Komand::ik);
    list.column("Nimi", [](const Komand& row) { return QString(row.pnimi + ' ' + row.enimi); }).width(26);
    list.column("Arvestatud", &Komand::arv_kom);
    list.column("Väljamakstud", &Komand::maks_kom);
    list.column("Väljamaksu kuup", &Komand::maks_kp);
    registers::editWith(
        list, [&](const Komand& row) { return kom_edit(company, row); },
        " Teil pole ühelegi juhile päevaraha sisestatud. \n Päevaraha saate lisada klahviga Ctrl-N.");
    list.onDelete([&](const Komand& row) {
        // erase returns how many entries it removed. 0 means the row was not marked, so it is
        // marked now; pressing the key again on the same row takes the mark off.
        if (!marked.erase(row.recno))
            marked.insert(row.recno);
    });
    list.run();

    // The table is read again here, so a marked row that has meanwhile gone from it is neither
    // counted in the question nor passed on for deletion.
    const auto doomed =
        filtered(company.table<Komand>().all(), [&](const Komand& row) { return marked.contains(row.recno); });
    if (!doomed.empty() && del_ctrl("Päevarahade", doomed.size()))
        if (const auto refusal = deleteAllowances(company, doomed))
            teade(refusal.text);
}

} // namespace tolvik::accrual
