/*
 * Builds the choices that forms offer, each read from its table at the moment of the call, and
 * runs two small search windows. In a `choicesOf` call the first field is the value that gets
 * stored and the rest are the columns shown, which is why a code may be named twice. A row added
 * later appears only when the choices are built again.
 */
#include "registers/forms/choices.h"

#include "records/codes.h"
#include "records/pays.h"
#include "widgets/messages.h"
#include "widgets/screen_user.h"

namespace tolvik::registers {

using namespace widgets;

Choices personChoices(const std::vector<Ik>& persons)
{
    return choicesOf(persons, &Ik::ik, &Ik::listName);
}

Choices accountChoices(Company& company)
{
    return choicesOf(company.table<Konto>().all(&Konto::konto), &Konto::konto, &Konto::konto, &Konto::nimi);
}

Choices departmentChoices(Company& company)
{
    return choicesOf(company.table<Osakond>().all(&Osakond::osakond), &Osakond::osakond, &Osakond::osakond,
                     &Osakond::nimetus);
}

Choices payTypeChoices(Company& company)
{
    return choicesOf(company.table<Tliik>().all(Tliik::byName), &Tliik::id, &Tliik::liik);
}

Choices bankChoices(Company& company)
{
    return choicesOf(company.table<Pangad>().all(), &Pangad::kood, &Pangad::nimetus, &Pangad::kood);
}

Choices bankChoicesOrNone(Company& company)
{
    Choices banks = bankChoices(company);
    // Two empty columns match the name and code of the real banks; `pickFrom`, for one, counts the
    // columns of the first entry.
    banks.insert(banks.begin(), Choice(0, QStringList{"", ""}));
    return banks;
}

Choices occupationChoices(Company& company)
{
    return choicesOf(company.table<Ametid>().all(Ametid::byName), &Ametid::amkood, &Ametid::amnim, &Ametid::amkood,
                     &Ametid::amgrupp);
}

Choices monthChoices()
{
    Choices months;
    for (int month = 1; month <= 12; ++month)
        months.emplace_back(month, eestikuu(month).trimmed());
    return months;
}

Field& codeWithName(Panel& panel, const QString& label, QString& code, const Choices& choices)
{
    Panel& row = panel.row();
    Field& field = row.choice(label, code, choices);
    // The name is taken from the second column, so the choices must have code and name in that
    // order. A code that is not among them shows an empty name. `choices` is copied because
    // callers pass temporaries, but `code` is held by reference and must outlive the panel.
    row.shown("", [&code, choices] {
        const auto chosen = std::ranges::find(choices, Value(code), &Choice::value);
        return chosen == choices.end() ? QString() : chosen->columns.value(1);
    });
    return field;
}

// A blank beginning matches nobody; without that test every surname would start with it. " ta"
// finds "Tamm", as spaces around it and case are ignored.
bool surnameBegins(const Ik& person, const QString& beginning)
{
    return !isBlank(beginning) && person.pnimi.startsWith(beginning.trimmed(), Qt::CaseInsensitive);
}

void findPerson(const std::function<bool(const QString&)>& goTo, const QString& notFound)
{
    QString beginning;
    Window window("Isiku otsimine");
    window.note("Sisestage otsitava isiku perekonnanimi");
    window.text("või selle esimesed tähed:", beginning, 20);
    // The window closes only when `goTo` reports a find, so after the notice the user can correct
    // the letters. `goTo` gets the text as typed, untrimmed.
    window.footerButton("&Otsida", [&] { goTo(beginning) ? window.accept() : screenUser().notify(notFound); })
        .key("Return");
    window.closeButton();
    window.run();
}

std::optional<Value> pickFrom(const QString& title, Choices choices, const QString& status)
{
    Window window(title);
    window.heading(title);
    auto& grid = window.grid(choices);
    for (qsizetype column = 0; column < (choices.empty() ? 1 : choices.front().columns.size()); ++column)
        grid.column("", [column](const Choice& choice) { return choice.columns.value(column); });
    grid.onActivate([&](Choice&) { window.accept(); });
    window.note((status + "   ENTER - valik    ESC - tagasi").trimmed());
    // `accept()` is called here only when a line is activated, so a current line exists whenever
    // the window was accepted.
    return window.run() ? std::optional(grid.current()->value) : std::nullopt;
}

} // namespace tolvik::registers
