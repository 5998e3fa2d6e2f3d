/*
 * Lets the user pick the active month, then switches to a month opened earlier or opens a new one.
 * An empty list of choices leads to uuskuu2, which opens a company's first month. Both ways of
 * opening take confirmNewMonth as a callback.
 */
#include "database/forms/programs.h"
#include "database/month_change.h"
#include "months/forms/programs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::database {
namespace {

using namespace widgets;

void confirmNewMonth(NewMonth& next)
{
    months::confirmWorkingTime(next.calendar);
    months::confirmRates(next.rates, next.calendar.kuunimi);
}

// `archive` is the archive table that the change took up last, so it is a likely cause and not a
// proven one.
void kriitil(const QString& archive)
{
    teade5("Kriitiline viga!\nTõenäoline põhjus: faili " + archive +
           ".dbf kasutusõigused on piiratud.\n Programm sulgub, ja järgmisel käivitamisel taastatakse endide seisund.");
    endProgram();
}

} // namespace

void uuskuu(Company& company)
{
    if (company.onfis())
        return;
    // Before the choice, which drops the calendar's rows that have no month.
    if (const QString refusal = monthChangeRefusal(company); !refusal.isEmpty())
        return teade2(refusal);
    const std::vector<MonthChoice> offered = monthChoices(company);
    if (offered.empty())
        return uuskuu2(company);
    Month chosen = company.month();
    // Looks up `chosen` anew at each call, so it answers for the latest pick. `chosen` must be
    // among the offered months, as the result of the search is used unchecked.
    const auto isNew = [&] { return std::ranges::find(offered, chosen, &MonthChoice::month)->isNew; };
    Card card("Aktiivse kuu valik", "&Alustada");
    card.choice("Aktiivne kuu:", chosen, choicesOf(offered, &MonthChoice::month, &MonthChoice::text)).required();
    card.saveWhen([&] { return chosen != company.month(); });
    // With May active, a new June brings up the question, while a new April is accepted without
    // it.
    card.onSave([&] {
        return !isNew() || chosen < company.month() ||
               kusimus("Seda kuud avatakse esmakordselt.\nKas soovite jätkata?");
    });
    // Somebody may have come in while the form was open.
    if (!card.run() || company.onfis())
        return;

    // Read beforehand, because the change of month can alter the answer.
    const bool wasPayoutModel = company.on_vma();
    try {
        isNew() ? openMonth(company, chosen, confirmNewMonth) : switchMonth(company, chosen);
    } catch (const CriticalFailure& failure) {
        return kriitil(failure.archive);
    }
    if (company.on_vma() != wasPayoutModel) {
        messageBox("Palun käivitage programm uuesti!");
        endProgram();
    }
}

void uuskuu2(Company& company)
{
    if (company.folder().isInUse(Kalender::declaration().file()))
        return teade("Kalendrit ei õnnestu avada, ilmselt on see tabel kellelgi kasutusel");
    openFirstMonth(company, months::kuunum(), confirmNewMonth);
}

} // namespace tolvik::database
