/*
 * Stores an error as a row of the log table and writes a state dump under a name made from that
 * row's number. Both writes share one transaction, which ties the dump to its row. A folder
 * without the log table records nothing.
 */
#include "company/error_log.h"

#include "base/version.h"
#include "records/program.h"

#include <QFileInfo>

namespace tolvik::inline company {

void recordError(storage::Folder& folder, const Error& error, const Company* company)
{
    const storage::Table<Vead> log(folder);
    if (!log.exists())
        return;
    // Only a table's file fills alias and dbf; the path of any other file goes to syspar alone.
    const bool isTable = error.file().endsWith(".dbf", Qt::CaseInsensitive);
    folder.transact([&] {
        const Vead row = log.append({.aeg = now(),
                                     .veanr = error.number(),
                                     .teade = error.message(),
                                     .alias = isTable ? QFileInfo(error.file()).baseName() : "",
                                     .dbf = isTable ? error.file() : "",
                                     .tehinf = error.origin(),
                                     .syspar = error.file(),
                                     .vers = QString(versioon) + release});
        storage::SettingsFile dump;
        dump.set("versioon", versioon);
        dump.set("release", release);
        dump.set("kataloog", folder.path());
        // An error can come without a company; the dump then has just the version, the release and
        // the folder.
        if (company) {
            dump.set("firma_nimi", company->name());
            dump.set("akt_kuustr", company->month());
            dump.set("on_vma", company->on_vma());
        }
        // The record number is padded to seven digits: record 12 gives v0000012.mem.
        folder.write(QString::asprintf("v%07d.mem", row.recno), dump.content());
    });
}

} // namespace tolvik::inline company
