/*
 * Takes pays from a dBase file into the company's pay table. readImportFile turns the live records
 * into a list, or gives a text saying why it cannot, and does not touch the company's books.
 * importPays then appends the list in one transaction, names the pay documents by the chosen split
 * and reports a count or a refusal. It does not ask whether the document name is already taken, so
 * a caller that cares asks isDocumentNameUsed first.
 */
#include "accrual/pay_import.h"

#include "accrual/calculation_table.h"
#include "accrual/staff.h"
#include "company/ids.h"
#include "registers/pays.h"

namespace tolvik::accrual {
namespace {

ImportedPay payAt(const storage::Dbf& table, int recno)
{
    const auto text = [&](const char* field, int width) {
        return trimRight(table.value(recno, field).as<QString>().left(width));
    };
    const auto number = [&](const char* field) { return table.value(recno, field).as<Number>().rounded(2); };
    // Trailing hyphens go one at a time, with the blanks before each, so "Ladu - -" becomes
    // "Ladu"; a text of hyphens alone ends up empty, which also ends the loop.
    QString department = text("osakond", 12);
    while (department.endsWith(u'-'))
        department = trimRight(department.chopped(1));
    return {text("kood", 5), number("liik").toInt(), number("hinne"), number("tunde"), number("summa"), department};
}

} // namespace

ImportFile readImportFile(const QString& path)
{
    try {
        const auto table = storage::Dbf::read(path);
        // Fields that the file does have are struck from this list, so the refusal names just the
        // absent ones. hinne, tunde and osakond are not demanded.
        QStringList missing{"kood", "liik", "summa"};
        missing.removeIf([&](const QString& field) { return table.column(field) >= 0; });
        if (!missing.isEmpty())
            return {.refusal =
                        "Impordifailis puuduvad vajalikud väljad: " + missing.join(", ") + ".\nTasusid ei kantud üle."};
        ImportFile file;
        for (const int recno : table.liveRecords())
            file.pays.push_back(payAt(table, recno));
        return file;
    } catch (const Error& error) {
        return {.refusal = "Impordifaili ei saa lugeda.\n" + error.message() + "\nTasusid ei kantud üle."};
    }
}

bool isDocumentNameUsed(Company& company, const QString& name)
{
    const QString typed = trimRight(name);
    // The added space keeps "Palk" from matching "Palk2" while it still finds "Palk Ilves", the
    // form that importPays gives to a split document.
    const auto matches = [&](const QString& used) { return used == typed || used.startsWith(typed + ' '); };
    return !company.table<Tasud>().select(&Tasud::doknimi, matches).empty();
}

ImportedPays importPays(Company& company, const std::vector<ImportedPay>& pays, const QString& document,
                        Documents split)
{
    return company.transact([&] {
        const Staff staff(company);
        const registers::PayTypes types(company);
        const auto drivers = keyedBy(company.table<Ik>().all(), &Ik::kood);
        const auto groups = keyedBy(company.table<Amgrupp>().all(), &Amgrupp::amgrupp);
        const auto part = [&](const Ik& person, const Tliik& type) {
            switch (split) {
            case Documents::ByOccupationGroup:
                return lookUp(groups, staff.occupation(person.ik).amgrupp).grupinimi;
            case Documents::ByOccupation:
                return staff.occupation(person.ik).amnim;
            case Documents::ByPerson:
                return person.listName();
            case Documents::ByDepartment:
                return person.osakond;
            default:
                return type.liik;
            }
        };

        int count = 0;
        std::set<int> imported;
        for (const ImportedPay& pay : pays) {
            // A pay with a blank or unknown person code or an unknown type is passed over without
            // a message; it shows only in a count lower than the size of the list.
            if (isBlank(pay.kood) || !drivers.contains(pay.kood) || !types.contains(pay.liik))
                continue;
            const Ik& person = drivers.at(pay.kood);
            // A pay of 500 with neither rate nor hours is stored as 500, 1 and 1, so that the
            // three factors still give its amount.
            company.table<Tasud>().append(
                {.id = getkey<Tasud>(company),
                 .ik = person.ik,
                 .liik = pay.liik,
                 .kogus1 = pay.hinne.isZero() ? pay.summa : pay.hinne,
                 .kogus2 = pay.tunde.isZero() ? 1 : pay.tunde,
                 .kogus3 = 1,
                 .summa = pay.summa,
                 .osakond = pay.osakond,
                 .doknimi = split == Documents::One
                                ? document
                                : document.trimmed() + ' ' + part(person, types[pay.liik]).trimmed(),
                 .kuunr = company.month()});
            registers::markChanged(company, person.ik);
            imported.insert(person.ik);
            ++count;
        }
        // Asked once for each person, after all the rows are appended, so that the check meets the
        // person's pays as the whole import leaves them.
        for (const int ik : imported)
            if (Refusal refusal = keepsWhatLeft(company, ik))
                return ImportedPays{0, refusal};
        return ImportedPays{count};
    });
}

} // namespace tolvik::accrual
