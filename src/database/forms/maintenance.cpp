/*
 * Runs a company's maintenance window together with the backup and restore forms behind it.
 * Sorting, structure control, restoring and backing up go ahead from the window only when
 * `company.onfis()` is false. The forms collect a name or a path and ask their questions, then
 * leave the work on the tables to makeBackup and unpackBackup. Structure control, from the button
 * or after a restore, goes through withProgress, which puts its log on the screen.
 */
#include "database/backup.h"
#include "database/forms/programs.h"
#include "widgets/file_dialogs.h"
#include "widgets/log_window.h"
#include "widgets/messages.h"
#include "widgets/window.h"

#include <QDir>

namespace tolvik::database {
namespace {

using namespace widgets;

void restore(Company& company)
{
    if (!canRestore(company))
        teade5("Varukoopiast taastamist ei saa teha \njooksva arvestuse andmete peale.\nVarukoopias olevate andmete "
               "vaatamiseks \ntehke uus firma ja taastage varukoopia seal.\n");
    else if (!company.onfis())
        taas(company);
}

// onfis() is asked after the answer, since && goes from left to right. The check thus holds for
// the moment of starting, however long the question stood open.
void controlStructure(Company& company)
{
    if (kusimus("Tabelite struktuuride kontroll on vaja läbi teha pärast programmi versiooni uuendamist ja pärast "
                "vanemate versioonidega tehtud varukoopiatest taastamist.\n\n    Kas soovite struktuuride "
                "kontrollimise käivitada?") &&
        !company.onfis())
        withProgress(company, strcontt);
}

} // namespace

bool withProgress(Company& company, bool (*run)(Company&, const StructureLog&))
{
    // The window is created by the first logged line, so a run that logs nothing shows none. It
    // closes when this function returns.
    std::optional<LogWindow> progress;
    return run(company, [&](const QString& line) {
        if (!progress)
            progress.emplace();
        progress->add(line);
    });
}

void hooldus(Company& company)
{
    Window window("Hooldus");
    // The check runs at each press, not when the window is built. `program` is copied into the
    // inner lambda because the parameter is gone by the time of a press.
    const auto alone = [&](Program::Plain program) {
        return [&company, program] {
            if (!company.onfis())
                program(company);
        };
    };
    window.wideButton("&Sorteerimine", alone(pysi_idx));
    Button& structure = window.wideButton("Str&uktuuride kontroll", [&] { controlStructure(company); });
    window.wideButton("&Taastamine varukoopiast", [&] { restore(company); });
    window.wideButton("&Varukoopia tegemine", alone(varu));
    window.wideButton("&Firma andmed", [&] { runProgram(company, "firmpara"); });
    window.wideButton("&Programmi töö üldised parameetrid", [&] { runProgram(company, "yldpara"); });
    window.closeButton();
    // The table browser opens by this key only while the structure button has the focus.
    window.onKey("Shift+F12", [&] {
        if (!structure.hasFocus())
            return;
        if (const QString path = chooseFile("Tabel", company.folder().path(), "Tabelid (*.dbf)"); !path.isEmpty())
            browseTable(path);
    });
    window.run();
}

void varu(Company& company)
{
    QString name;
    QString folder = company.folder().path();
    Card card("Varukoopia tegemine", "&Alustada");
    Panel& nameRow = card.row();
    nameRow.text("Nimi:", name, 8);
    nameRow.note(".ZIP");
    Panel& folderRow = card.row();
    folderRow.shown("Kataloog:", [&] { return QDir::toNativeSeparators(folder + '/'); });
    folderRow.button("...", [&] {
        if (const QString chosen = chooseFolder("Varukoopia kataloog", folder); !chosen.isEmpty())
            folder = chosen;
    });
    if (!card.run())
        return;
    // The name is checked in the same trimmed form that goes into the path, so " A " is judged as
    // "A" and stored as "A.ZIP".
    if (const QString refusal = backupNameRefusal(name.trimmed()); !refusal.isEmpty())
        return teade2(refusal);

    const QString path = storage::resolve(folder, name.trimmed() + ".ZIP");
    if (QFile::exists(path) &&
        !kusimus("Fail " + path + " on juba olemas!\n\n          Kas soovite selle üle kirjutada?"))
        return messageBox("  Varukoopiat ei tehtud!");
    if (const BackupResult result = makeBackup(company, path); result != BackupResult::Refused)
        messageBox(result == BackupResult::Made ? "  Varukoopia tegemine on lõpetatud"
                                                : "  Varukoopia " + path + " tegemine ebaõnnestus");
}

void taas(Company& company)
{
    QString archive;
    Card card("Varukoopiast taastamine", "&Alusta", "&Katkesta");
    card.heading("Hoiatus!");
    card.note("Varukoopiast taastamine hävitab kõik jooksva palgaarvestuse andmed, taastub täpselt selline seis, mis "
              "oli varukoopia tegemisel");
    Panel& row = card.row();
    row.shown("Varukoopia nimi:", [&] { return archive; });
    row.button("...", [&] {
        archive = chooseFile("Varukoopia:", company.folder().path(), "Varukoopiad (*.zip)");
        // An empty choice cancels the whole form instead of leaving it open without a name.
        if (archive.isEmpty())
            card.cancel();
    });
    if (!card.run())
        return;
    // The form can be accepted without the file button ever being pressed.
    if (archive.isEmpty())
        return teade2("Varukoopia nimi on sisestamata");
    if (!kusimus(
            "Kas olete täiesti kindel, et soovite jooksvad palgaarvestuse andmed varukoopias olevatega üle kirjutada?"))
        return teade2("Varukoopiast taastamist ei tehtud!");
    // Somebody may have come in while the form was open.
    if (company.onfis() || !unpackBackup(company, archive))
        return;
    // The active month in memory came from the tables that were just replaced, so it is read again
    // before anything else uses it. Structure control follows because the backup may have been
    // made by an older version.
    company.readActiveMonth();
    withProgress(company, strcontt);
    memmid(company.folder(), company.user());
}

} // namespace tolvik::database
