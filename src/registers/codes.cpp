#include "registers/codes.h"

#include "company/posting_accounts.h"
#include "records/tables.h"

namespace tolvik::registers {
namespace {

template <class Row, class Code>
bool holds(Company& company, Code Row::*field, const Code& code)
{
    return !Value(code).isEmpty() && company.table<Row>().contains(field, code);
}

bool isInPostingSettings(Company& company, const QString& code)
{
    return !code.isEmpty() && KSeaded::load(company.folder()).mentions(code);
}

QString placesThatUse(std::initializer_list<std::pair<const char*, bool>> places)
{
    QStringList names;
    for (const auto& [name, used] : places)
        if (used)
            names << name;
    return names.join(", ");
}

} // namespace

QString amgrmuut(Company& company, const QString& code)
{
    return placesThatUse({{"ametites", holds(company, &Ametid::amgrupp, code)}});
}

QString osakmuut(Company& company, const QString& code)
{
    return placesThatUse({
        {"kontode seadistustes", isInPostingSettings(company, code)},
        {"töölepingutes", holds(company, &Leping::osakond, code) || holds(company, &Leping::p_osakond, code)},
        {"kinnipidamiste liikides", holds(company, &Kpliik::osakond, code)},
        {"tasudes", holds(company, &Tasud::osakond, code)},
        {"isikuandmetes", holds(company, &Ik::osakond, code)},
    });
}

QString kontomuut(Company& company, const QString& code)
{
    return placesThatUse({
        {"kontode seadistustes", isInPostingSettings(company, code)},
        {"töölepingutes", holds(company, &Leping::konto, code) || holds(company, &Leping::p_konto, code)},
        {"kinnipidamiste liikides", holds(company, &Kpliik::konto, code)},
        {"tasuliikides", holds(company, &Tliik::konto, code)},
    });
}

QString deletionRefusal(Company& company, const Ametid& occupation)
{
    return holds(company, &Leping::amkood, occupation.amkood)
               ? "Ametit ei saa kustutada, kuna ta on lepingutes kasutusel."
               : "";
}

QString deletionRefusal(Company& company, const Amgrupp& group)
{
    return amgrmuut(company, group.amgrupp).isEmpty()
               ? ""
               : "Ametigruppi ei saa kustutada, kuna ta on ametite tabelis kasutusel.";
}

QString deletionRefusal(Company& company, const Osakond& department)
{
    const QString places = osakmuut(company, department.osakond);
    return places.isEmpty() ? "" : "Osakonda ei saa kustutada, kuna ta on kasutusel " + places;
}

QString deletionRefusal(Company& company, const Pangad& bank)
{
    return holds(company, &Pkontod::pank, bank.kood) ? "Panka ei saa kustutada, kuna ta on isikuandmetes kasutusel."
                                                     : "";
}

QString deletionRefusal(Company& company, const MkLinn& municipality)
{
    if (holds(company, &Kaader::mk_linn, municipality.mk_linn))
        return "Linna/valda ei saa kustutada, kuna ta on isikuandmetes kasutusel.";
    if (holds(company, &Hleht::mk_linn, municipality.mk_linn))
        return "Linna/valda ei saa kustutada, kuna ta on haiguslehtedel kasutusel.";
    return {};
}

QString deletionRefusal(Company& company, const Konto& account)
{
    const QString places = kontomuut(company, account.konto);
    return places.isEmpty() ? "" : "Kontot ei saa kustutada, kuna ta on kasutusel " + places;
}

QString deletionRefusal(Company& company, const Kpliik& type)
{
    const auto deduction = company.table<Kinnip>().find(&Kinnip::kpkood, type.kpkood);
    if (!deduction)
        return {};
    return "Kinnipidamise liiki ei saa kustutada, kuna ta on isiku [" +
           company.table<Ik>().lookUp(&Ik::ik, deduction->ik).fullName() + "] juures kasutusel.";
}

QString deletionRefusal(Company& company, const Tliik& type)
{
    return holds(company, &Tasud::liik, type.id) ? "Tasuliiki ei saa kustutada, kuna ta on tasudes kasutusel " : "";
}

int nextPayeeCode(Company& company)
{
    int highest = 0;
    for (const Ik& person : company.table<Ik>().all())
        highest = std::max(highest, person.ik);
    for (const Kellele& payee : company.table<Kellele>().all())
        highest = std::max(highest, payee.kellele);
    return highest + 1;
}

Kellele savePayee(Company& company, const Kellele& edited, const Kellele& opened)
{
    return company.transact([&] {
        Kellele row = edited;
        if (row.recno == 0)
            row.kellele = nextPayeeCode(company);
        return company.table<Kellele>().save(row, opened);
    });
}

void dropIncompleteLinks(Company& company)
{
    const auto links = company.table<Isikkinn>();
    links.remove(filtered(links.all(), [](const Isikkinn& row) { return row.ik == 0 || row.kpkood == 0; }));
}

} // namespace tolvik::registers
