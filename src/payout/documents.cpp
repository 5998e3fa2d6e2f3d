/*
 * Keeps pay documents, which are simply the Tasud rows that share one doknimi. A form starts a
 * line with startLine, prices it with lineSum and hands the whole set to saveDocument, which
 * compares it with the table, stores it and settles the persons it touched. Renaming, deleting and
 * saving each run in one transaction, so that their checks and their writes belong together.
 */
#include "payout/documents.h"

#include "payout/statuses.h"
#include "registers/codes.h"
#include "registers/persons.h"

namespace tolvik::payout {

void nameLoosePays(Company& company)
{
    company.table<Tasud>().modifyWhere(&Tasud::doknimi, "", [](Tasud& pay) { pay.doknimi = "Automaatne dokument"; });
}

std::vector<QString> documentNames(Company& company)
{
    std::set<QString> names;
    for (const Tasud& pay : company.table<Tasud>().all())
        names.insert(pay.doknimi);
    // The set orders names by character code, so they are sorted once more alphabetically.
    return sortedBy(std::vector(names.begin(), names.end()), [](const QString& name) { return Alphabetical(name); });
}

bool renameDocument(Company& company, const QString& from, const QString& to)
{
    return company.transact([&] {
        if (from == to)
            return true;
        if (!company.table<Tasud>()
                 .select(&Tasud::doknimi, [&](const QString& name) { return name.trimmed() == to; })
                 .empty())
            return false;
        // A document with nothing stored yet passes an empty `from`: its new name is checked
        // above, but no pays are touched, not even nameless ones.
        if (!from.isEmpty())
            company.table<Tasud>().modifyWhere(&Tasud::doknimi, from, [&](Tasud& pay) { pay.doknimi = to; });
        return true;
    });
}

bool deleteDocument(Company& company, const QString& name)
{
    return company.transact([&] {
        const auto pays = company.table<Tasud>().where(&Tasud::doknimi, name);
        if (company.on_vma() && std::ranges::any_of(pays, [](const Tasud& pay) { return !pay.makstud.isZero(); }))
            return false;
        for (const Tasud& pay : pays)
            registers::deletePay(company, pay);
        return true;
    });
}

void startLine(Tasud& line, const Books& books)
{
    const Ttyyp& kind = books.types().kindOf(line.liik);
    // lineSum multiplies the three quantities, so one that the type does not use must be 1:
    // presets 8 and 5 with an unused third give 8 x 5 x 1 = 40, where a 0 would wipe out the sum.
    for (const registers::Factor& factor : registers::factors)
        line.*factor.quantity = kind.*factor.unit != 0 ? books.types()[line.liik].*factor.preset : 1;
    line.protsent = kind.protsent;
}

Number lineSum(const Tasud& line, const Books& books)
{
    const Ttyyp& kind = books.types().kindOf(line.liik);
    if (!kind.protsent)
        return books.kroonix()(line.kogus1 * line.kogus2 * line.kogus3);
    Company& company = books.company();
    const Pohip basePay = company.on_vma() ? company.table<Pohip>().lookUp(&Pohip::ik, line.ik) : Pohip();
    return books.kroonix()(registers::percentagePay(line, kind, basePay.brutopalk, basePay.pohi_th));
}

SavedDocument saveDocument(Company& company, const QString& name, const std::vector<Tasud>& lines,
                           const std::vector<Tasud>& opened)
{
    return company.transact([&]() -> SavedDocument {
        // Keeps an entry for each line handed in, dropped ones too, because the form copies the
        // result back by position.
        std::vector<Tasud> saved = lines;
        std::set<int> touched;
        const Books books(company);
        const auto table = company.table<Tasud>();
        for (size_t index = 0; index < saved.size(); ++index) {
            Tasud& line = saved[index];
            const bool dropped = line.ik == 0 || line.liik == 0;
            if (line.recno != 0 && table.isDeleted(line)) {
                if (dropped)
                    continue;
                return {lines, storage::removedMeanwhile(registers::payNaming(company, line))};
            }
            const Tasud stored = line.recno == 0 ? Tasud() : table.at(line.recno);
            const Tasud was = index < opened.size() ? opened[index] : stored;
            // Paid by another copy since the document was opened: the payout's item must keep its source.
            if (!stored.makstud.isZero() && (line.ik != stored.ik || line.liik != stored.liik))
                line = stored;
            // When a line moves from person 7 to person 9, both need new figures: the stored
            // person is noted here, the new one after the save. A new line has no stored person
            // and notes 0, which the loop at the end skips.
            registers::markChanged(company, stored.ik);
            touched.insert(stored.ik);
            if (dropped) {
                if (line.recno != 0)
                    table.remove(line);
                line.recno = line.id = 0;
                continue;
            }
            line.doknimi = name;
            line.protsent = books.types().kindOf(line.liik).protsent;
            // From the base pay as stored now, which another copy may have changed since the line was entered.
            if (line.protsent)
                line.summa = lineSum(line, books);
            line.kuunr = company.month();
            // What has been paid comes from the table, not from the form, whose copy may be older
            // than a payout.
            line.makstud = stored.makstud;
            if (line.recno == 0)
                line = registers::saveWithId(company, line);
            else if (storage::Saved<Tasud> kept = table.save(line, was, registers::payNaming(company, was));
                     kept.refusal)
                return {lines, kept.refusal};
            else
                line = kept.row;
            registers::markChanged(company, line.ik);
            touched.insert(line.ik);
        }
        // Only after the last line, so that each person is settled once and with all of the
        // document's rows stored.
        if (company.on_vma())
            for (const int ik : touched)
                if (ik != 0)
                    settleStatus(books, ik);
        return {saved, {}};
    });
}

} // namespace tolvik::payout
