/*
 * Shows the cards for a month's working time and tax rates, and asks for a company's first month.
 * Two shared cards, `editWorkingTime` and `editRates`, do the editing and pass the result to a
 * `save` function that each program supplies. The confirm programs write into the caller's unsaved
 * row, while the others store through the tables or `rates.h`. The programs for the active month
 * first go through `requireActiveMonth`, which tells the user when the calendar is empty.
 */
#include "months/calendar.h"
#include "months/forms/programs.h"
#include "months/rates.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::months {
namespace {

using namespace widgets;

/// One column for each month; `save` hears whether anything was typed. A refused save keeps the card open.
void editRates(const QString& period, std::vector<Tulumax>& months, const std::function<base::Refusal(bool)>& save)
{
    // Typing sets this and nothing clears it, so a figure typed back to its old value still counts
    // as typed.
    bool typed = false;
    Card card("Maksusüsteem:  " + period);
    // Takes as many headings as there are months, so the vector may hold at most two.
    Panel& columns = card.matrix(QStringList{"Arvestuskuu", "Järgnev kuu"}.first(std::ssize(months)));
    for (const RateField& field : rateFields) {
        Panel& row = columns.row(field.label);
        // The fields edit the elements of `months` in place, and the callers' `save` functions
        // read them from there. The vector must not be resized while the card runs.
        for (Tulumax& rates : months)
            row.number("", rates.*field.rate, field.digits, field.decimals).room(8).onType([&] { typed = true; });
    }
    card.onSave([&] {
        const base::Refusal refusal = save(typed);
        if (refusal)
            messageBox(refusal.text);
        return !refusal;
    });
    card.run();
}

void editWorkingTime(const Kalender& month, const std::function<base::Refusal(const Kalender&)>& save)
{
    // The card edits a copy, so that cancelling leaves the caller's row as it was.
    Kalender row = month;
    Card card("Palgasüsteem: " + row.kuunr.title());
    card.integer("Kalendripäevade arv:", row.kalendr, 2).room(6).readOnly();
    card.integer("Tööpäevade arv:", row.toopaevi, 2).room(6);
    card.integer("Normtöötundide arv:", row.normtund, 3).room(6);
    card.number("Ettevõtte minimaalpalk:", row.min_palk, 6, 0);
    card.onSave([&] {
        const base::Refusal refusal = save(row);
        if (refusal)
            messageBox(refusal.text);
        return !refusal;
    });
    card.run();
}

std::optional<Kalender> requireActiveMonth(Company& company)
{
    auto month = activeMonth(company);
    if (!month)
        teade("Kalendriandmeid pole veel määratud, tehke läbi kuu lõpetamine.");
    return month;
}

} // namespace

Month kuunum()
{
    int year = today().year();
    int month = today().month();
    Window window("Aasta ja kuu sisestamine");
    Field& yearField = window.integer("Aasta:", year, 4);
    Field& monthField = window.integer("Kuu:", month, 2);
    // Escape does nothing, because the function must return a month and has no value for a
    // cancelled window.
    window.onEscape([] {});
    window
        .footerButton("&Salvestada",
                      [&] {
                          // With 999 and 13 the year gets the focus first; with 2000 and 13 the
                          // month does.
                          if (year >= 1000 && month >= 1 && month <= 12)
                              return window.accept();
                          teade2("Aasta peab olema neljakohaline ja kuu vahemikus 1 kuni 12.");
                          (year < 1000 ? yearField : monthField).focus();
                      })
        .key("F10");
    window.run();
    return {year, month};
}

void confirmWorkingTime(Kalender& month)
{
    // The comma assigns the row and then yields an empty refusal, which closes the card.
    editWorkingTime(month, [&](const Kalender& row) { return month = row, base::Refusal(); });
}

void confirmRates(Tulumax& rates, const QString& monthName)
{
    std::vector edited{rates};
    editRates(monthName + ' ' + QString::number(rates.kuunr.year()), edited,
              [&](bool) { return rates = flattened(edited[0]), base::Refusal(); });
}

void systeem(Company& company)
{
    if (const auto month = requireActiveMonth(company))
        editWorkingTime(*month, [&](const Kalender& row) {
            return company.table<Kalender>()
                .save(row, *month,
                      {.record = "Palgasüsteem: " + month->kuunr.title(),
                       .labels = {{"toopaevi", "Tööpäevade arv"},
                                  {"normtund", "Normtöötundide arv"},
                                  {"min_palk", "Ettevõtte minimaalpalk"}}})
                .refusal;
        });
}

void tulusys_u(Company& company, Month month, const QString& monthName)
{
    // A missing month is offered as a copy of the last, and stored only when saved: a cancelled one would become the
    // row that the next missing month is copied from.
    std::vector rates{proposedRates(company, month, MissingRates::CopyLast)};
    // A stored row is read again, because the proposal may have filled in the default social-tax
    // rate. Compared with the table's own row, that rate counts as a change and is stored. A month
    // without a row has only the proposal to compare with.
    const Tulumax opened = rates[0].recno != 0 ? ratesOf(company, month) : rates[0];
    editRates(monthName.trimmed() + ' ' + QString::number(month.year()), rates,
              [&](bool typed) { return saveRates(company, rates[0], opened, typed); });
}

void tulusyst(Company& company)
{
    const auto month = requireActiveMonth(company);
    if (!month)
        return;
    if (month->vma)
        return tulusys_u(company, month->kuunr, month->kuunimi);
    // Both rows are stored before the card opens, so cancelling it leaves them in the table. A
    // missing active month starts with zero rates except the social-tax rate, and a missing next
    // month is copied from it.
    std::vector opened{provideRates(company, month->kuunr, MissingRates::Blank)};
    opened.push_back(jktulum(company, opened[0]));
    // The card edits this copy; `opened` stays as it was, for the save to compare with.
    std::vector rates = opened;
    editRates(month->kuunr.title(), rates,
              [&](bool typed) { return saveAccrualRates(company, rates[0], rates[1], opened[0], opened[1], typed); });
}

} // namespace tolvik::months
