#include "database/recovery.h"

#include "database/archives.h"
#include "database/backup.h"
#include "database/month_change.h"
#include "database/sort.h"
#include "records/schema.h"
#include "records/tables.h"

namespace tolvik::database {
namespace {

void undoTable(Company& company, const Kvlogi& step, Month left, Month chosen)
{
    // The journal is a file like any other: it may name only tables that have an archive.
    const auto known = std::ranges::find(companyTables(), step.fail.trimmed().toLower(), &storage::Declaration::name);
    if (known == companyTables().end() || (*known)->archive.isEmpty())
        return;
    const Archive archive(company, (*known)->name, (*known)->archive);
    if (step.k3)
        archive.store(chosen);
    const auto advances = company.table<Avanss>();
    // An opening leaves the advances of later months in the working table only.
    if (*known == &Avanss::declaration() && step.k2 && !step.k1)
        advances.remove(advances.select(&Avanss::kuunr, [&](Month month) { return month <= left; }));
    else if (step.l2 > 0 || step.k2)
        archive.clearWorking();
    if (step.k2)
        archive.bringBack(left);
    if (step.l1)
        archive.forget(left);
}

void undoCalendar(Company& company, const Kvlogi& step, bool wasOpening)
{
    const auto calendar = company.table<Kalender>();
    calendar.modifyAll([&](Kalender& row) { row.aktiiv = row.recno == step.kal1; });
    if (wasOpening)
        calendar.remove(calendar.at(step.kal2));
}

/// The question offered the former state; the user must learn which one the company is in now.
void tellActiveMonth(Company& company, const QString& outcome)
{
    company.user().tell(outcome + "\nAktiivne kuu on " + company.month().title() + '.');
}

} // namespace

bool wasInterrupted(Company& company)
{
    return company.table<Kvlogi>().exists() && !company.table<Kvlogi>().isEmpty();
}

bool kvtagasi(Company& company)
{
    if (!company.user().ask("Viimati tehtud aktiivse kuu vahetus on jäänud pooleli.\nKas proovime taastada seisu, mis "
                            "oli enne kuu vahetust?"))
        return false;
    const auto journal = company.table<Kvlogi>().all();
    const Month left(journal.front().kal1);
    const Month chosen(journal.front().kal2);
    // Checked before the safety archive, which a journal that cannot be used would otherwise add at every try.
    if (left.isEmpty() || chosen.isEmpty()) {
        company.user().tell("Pooleli jäänud kuu vahetuse logi on rikutud, seisu ei saa taastada.");
        return false;
    }
    // The undoing rewrites the working tables, the archives and the calendar: without a copy of them it does not start.
    if (!vervaru(company, now().toString("'V'yyyyMdHm'.zip'"))) {
        company.user().tell(
            "Varukoopiat ei saanud teha, seepärast pooleli jäänud kuu vahetust ei taastatud ja firmat ei "
            "avatud.\nAndmeid ei muudetud. Proovige uuesti, kui põhjus on kõrvaldatud.");
        return false;
    }

    const Kvlogi& last = journal.back();
    const bool wasOpening = std::ranges::any_of(journal, [](const Kvlogi& step) { return step.l1 && !step.k1; });
    if (last.fail == Ik::declaration().name && (wasOpening ? last.l1 : last.k3)) {
        finishChange(company);
        tellActiveMonth(company, "Kuu vahetus oli salvestatud täielikult, seega viidi see lõpuni.");
        return true;
    }
    company.transact([&] {
        for (const Kvlogi& step : std::span(journal).subspan(1))
            step.fail == u"kalender" ? undoCalendar(company, step, wasOpening) : undoTable(company, step, left, chosen);
        company.folder().remove(Kvlogi::declaration().file());
    });
    company.readActiveMonth();
    pysi_idx(company);
    tellActiveMonth(company, "Taastati seis, mis oli enne kuu vahetust.");
    return true;
}

} // namespace tolvik::database
