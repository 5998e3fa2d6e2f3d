/*
 * Imports pays from a dBASE table that the user picks. The table is read before the form opens, so
 * an unusable one is refused without asking anything more. The form then collects the document
 * name and the way to split the pays, and saving it hands both to importPays.
 */
#include "accrual/pay_import.h"
#include "accrual/forms/programs.h"
#include "widgets/file_dialogs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::accrual {

using namespace widgets;

void imptasud(Company& company)
{
    const QString path =
        chooseFile("Valige impordifail", company.folder().path(), "dBASE tabel (*.dbf)", "Valida", "Impordifail:");
    if (path.isEmpty())
        return;
    const ImportFile file = readImportFile(path);
    if (!file.refusal.isEmpty())
        return messageBox(file.refusal, "Tasude import", Mark::Warning);

    QString document;
    Documents split = Documents::One;
    Card grenimp("Tasude import", "&Alustada");
    grenimp.heading("Tasude import");
    // The comma expression shows the message first and then yields Leave::Stay, which keeps the
    // user in the field until the name is an unused one.
    grenimp.text("Dokumendi nimetus:", document, 20).onLeave([&] {
        return isDocumentNameUsed(company, document) ? (messageBox("See dokumendinimi on juba kasutusel"), Leave::Stay)
                                                     : Leave::Allow;
    });
    grenimp.group("Formeerida erinevad  dokumendid")
        .options({}, split,
                 {"Kõik ühe dokumendina", "Ametigruppide lõikes", "Ametite lõikes", "Isikute lõikes",
                  "Osakondade lõikes", "Tasuliikide lõikes"});
    // Declared outside the save handler because the count or the refusal is told only after the
    // form has closed.
    ImportedPays imported;
    grenimp.onSave([&] {
        const Guard banner = company.user().busy("Andmete ülekandmine: tasud");
        imported = importPays(company, file.pays, document, split);
    });
    if (grenimp.run())
        messageBox(imported.refusal ? imported.refusal.text : "Üle kanti " + QString::number(imported.count) + " tasu",
                   "Teate");
}

} // namespace tolvik::accrual
