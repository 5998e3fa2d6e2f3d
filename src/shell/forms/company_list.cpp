/*
 * Lets the user pick a company to open, and keeps the list of companies behind that choice.
 * Picking hands the row to the caller's `open`, and the window closes only when that succeeds.
 * Adding and editing go through one card, whose save checks the folder, sets up a new company's
 * data in it and stores the row last. A set-up that is broken off therefore leaves no row in the
 * list.
 */
#include "accrual/answers.h"
#include "company/ids.h"
#include "database/forms/programs.h"
#include "records/months.h"
#include "shell/companies.h"
#include "shell/forms/programs.h"
#include "widgets/file_dialogs.h"
#include "widgets/list.h"
#include "widgets/messages.h"

#include <QDir>

namespace tolvik::shell {
namespace {

using namespace widgets;

/// A folder that already holds a company keeps its data, its settings and its stamp.
void setUp(Installation& installation, const Firmad& row)
{
    // The company is built from a row that is not in the table yet, so the number, name and folder
    // must be filled in before the call.
    Company company(installation, row.kataloog, row.nimetus, row.id);
    accrual::answerInputs(company);
    // Either sign is enough to leave the folder as it is: the calendar table or the stamp file.
    if (company.table<Kalender>().exists() || company.folder().exists(database::Stamp::file))
        return;
    copySettingsTemplate(company);
    if (!database::withProgress(company, database::strcontt))
        throw Abandoned();
    // The stamp is written only after the tables are made; a broken-off run has thrown before this
    // line.
    company.folder().write(database::Stamp::file, database::Stamp::ofProgram().content());
    database::uuskuu2(company);
}

bool save(Installation& installation, Firmad& row, const Firmad& opened)
{
    const bool isNew = row.recno == 0;
    row.nimetus = row.nimetus.trimmed();
    row.kataloog = storedFolder(installation, row.kataloog);
    const QString path = installation.folder().pathOf(row.kataloog);
    // The result of mkpath is not looked at, because the next check refuses a path that is still
    // no folder. For an existing row nothing is created, so its folder must be there already.
    if (isNew)
        QDir().mkpath(path);
    if (!QFileInfo(path).isDir() || installation.holdsProgramFolder(path)) {
        installation.user().notify("Kataloogi " + row.kataloog + " ei saa kasutada!");
        return false;
    }
    // Two rows on one folder would be two companies on one set of tables, each unseen by the other's checks.
    const auto others = filtered(installation.companiesIn(path), [&](int id) { return isNew || id != row.id; });
    // An edited row does not count itself. If company 3 is saved on a folder used by 3 alone, the
    // list is empty and the save goes on; if 3 and 5 use it, the message names 5.
    if (!others.empty()) {
        const QString owner = installation.table<Firmad>().lookUp(&Firmad::id, others.front()).nimetus.trimmed();
        installation.user().notify("Kataloogi " + row.kataloog + " kasutab juba firma " + owner + "!");
        return false;
    }
    if (isNew) {
        // A number already in the row is kept; a new one is drawn only for 0.
        row.id = row.id != 0 ? row.id : getkey(installation.folder(), "firmad", &installation.user());
        setUp(installation, row);
        row.kataloog += u'\\';
    }
    // The row takes on what the table returns, and that is what the card hands back for the list
    // to select.
    row = installation.table<Firmad>().save(row, opened);
    return true;
}

std::optional<Firmad> editCompany(Installation& installation, const Firmad& opened)
{
    Firmad row = opened;
    const auto isNamed = [&] { return !isBlank(row.nimetus); };
    Card card("Firma parameetrid");
    // The folder is proposed only while it is blank, so a later change of the name does not
    // overwrite one already chosen.
    card.text("nimetus", row.nimetus, 45).onLeave([&] {
        if (isNamed() && isBlank(row.kataloog))
            row.kataloog = proposedFolder(installation, row.nimetus);
    });
    Panel& folder = card.row().enabledWhen(isNamed);
    folder.text("kataloog", row.kataloog, 253);
    folder.button("...", [&] {
        if (const QString chosen = chooseFolder("Firma kataloog", installation.folder().pathOf(row.kataloog));
            !chosen.isEmpty())
            row.kataloog = QDir::toNativeSeparators(chosen);
    });
    card.saveWhen([&] { return isNamed() && !isBlank(row.kataloog); });
    card.onSave([&] { return save(installation, row, opened); });
    return card.run() ? std::optional(row) : std::nullopt;
}

std::vector<Firmad> byName(Installation& installation)
{
    return installation.table<Firmad>().all([](const Firmad& row) { return Alphabetical(row.nimetus); });
}

void manage(Installation& installation)
{
    List<Firmad> list("Firmad", [&] { return byName(installation); });
    list.withButtons("&Lisada", "&Parandada", "K&ustutada");
    list.grid().showRows(10);
    list.column("Nimetus", &Firmad::nimetus).width(36);
    list.column("Kataloog", &Firmad::kataloog).width(24);
    // Serves adding and editing alike: adding passes an empty row. A cancelled card returns
    // nothing and leaves the selection alone.
    const auto edit = [&](const Firmad& row) {
        if (const auto stored = editCompany(installation, row))
            list.select(*stored);
    };
    list.onAdd([&] { edit({}); });
    list.onEdit(edit);
    // Only the row in the list is removed here; the company's folder is not touched.
    list.onDelete([&](const Firmad& row) {
        if (kusimus("Kas kustutame firma?"))
            installation.table<Firmad>().remove(row);
    });
    list.run();
}

} // namespace

bool firmad(Installation& installation, const std::function<bool(const Firmad&)>& open)
{
    std::vector<Firmad> companies = byName(installation);
    Window window("Firma valik");
    window.heading("Valige firma");
    auto& grid = window.grid(companies);
    grid.showRows(10);
    grid.column("", &Firmad::nimetus).width(40);
    // Shared by the grid and the button. If the folder is missing or `open` returns false, the
    // window stays up for another choice.
    const auto choose = [&](const Firmad& row) {
        if (!QFileInfo(installation.folder().pathOf(row.kataloog)).isDir())
            installation.user().notify(" Programm ei leia vajalikku töökataloogi: " + row.kataloog);
        else if (open(row))
            window.accept();
    };
    grid.onActivate(choose);
    // The button must be disabled for an empty list, since the click dereferences the current row.
    window.footerButton("&Valida", [&] { choose(*grid.current()); }).enabledWhen([&] { return !companies.empty(); });
    window.footerButton("&Firmad", [&] {
        manage(installation);
        // Rows may have been added, renamed or deleted meanwhile, so the list is read again before
        // the first row is selected.
        companies = byName(installation);
        grid.setCurrentIndex(0);
        grid.focus();
    });
    window.closeButton();
    window.onCloseBox([] {});
    return window.run();
}

} // namespace tolvik::shell
