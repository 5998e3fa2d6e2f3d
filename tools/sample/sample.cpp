/*
 * Builds a small company in a temporary folder and fills it with invented staff. The constructor
 * of Sample makes the folder, lays down empty tables and gives March 2004 its calendar row and
 * rates; addSampleStaff and addEmployee then append to those tables. The number ik ties a person's
 * rows together across the tables. Depending on on_vma(), a person's base pay goes into one of two
 * tables.
 */
#include "sample/sample.h"
#include "accrual/answers.h"

#include "records/schema.h"
#include "records/tables.h"
#include "registers/contracts.h"
#include "registers/pays.h"

namespace tolvik::tools {
namespace {

constexpr Month march(2004, 3);

// Lets the folder be made inside the constructor's initializer list, where Company already needs
// it. The name is returned without the parent's path.
QString madeFolder(const QTemporaryDir& parent, const QString& name)
{
    QDir(parent.path()).mkdir(name);
    return name;
}

// Row picks the table and must be named at the call, since it cannot be deduced from a braced
// list.
template <class Row>
void add(Company& company, const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        company.table<Row>().append(row);
}

} // namespace

QString scratchPattern()
{
    // isWritable is also false where /dev/shm does not exist, so such systems get the ordinary
    // temporary folder. QTemporaryDir replaces the six X with characters of its own, which keeps
    // two samples apart.
    return (QFileInfo("/dev/shm").isWritable() ? "/dev/shm" : QDir::tempPath()) + "/tolvik-XXXXXX";
}

// Members are built in the order of their declaration in the struct: directory must exist before
// installation takes its path, and both before company. Reordering them there would break this.
Sample::Sample(User& user, bool payoutModel)
    : directory(scratchPattern()), installation(directory.path(), user),
      company(installation, madeFolder(directory, "kask"), "Kask OÜ", 1)
{
    accrual::answerInputs(company);
    company.transact([&] {
        // Each declared table gets an empty file first, as the appends below need a table to go
        // into.
        for (const storage::Declaration* table : companyTables())
            company.folder().putTable(table->file(),
                                      storage::Dbf(table->columns, storage::Dbf::Format::Full, table->file()));
        memmid(company.folder(), company.user());
        registers::chkyhik(company);
        registers::refreshPayKinds(company);
        company.save(Firma{.firma_addr = "Pikk 12, Tartu", .firma_regn = "10123456"});
        // March 2004 has 31 days and 23 weekdays, and 23 times 8 gives the 184 hours. addEmployee
        // repeats the 23 and the 184, so change them together.
        add<Kalender>(
            company,
            {{{}, march, "MÄRTS", march.firstDay(), march.lastDay(), 31, 23, 0, 184, 2480, true, payoutModel}});
        // April gets the same rates as March, so the month after the active one has its row too.
        for (const Month month : {march, march + 1})
            add<Tulumax>(company, {{{}, month, 1400, 26, 99999, 26, 99999, 26, 99999, 26, 33, 700, 1, 0.5_n, 2}});
    });
    // Has to follow the calendar row, which describes the month to be read.
    company.readActiveMonth();
}

int addEmployee(Company& company, const QString& surname, const QString& firstName, const Number& salary)
{
    // One above the number in the last row, not above the highest, so persons must be kept in
    // rising order. An empty table counts on from a default Ik.
    const int ik = company.table<Ik>().last().value_or(Ik()).ik + 1;
    const Month month = company.month();
    const int hours = 184;
    // The personal code is a fixed base plus the number, so person 3 gets 37001010003 and no two
    // persons share one.
    add<Ik>(company, {{.ik = ik,
                       .isikukood = 37001010000 + ik,
                       .pnimi = surname,
                       .enimi = firstName,
                       .resi = true,
                       .tmax = true,
                       .sugu = "M"}});
    add<Kaader>(company, {{.ik = ik, .kpkuup = Month(200301)}});
    add<Leping>(company, {{.ik = ik,
                           .tvliik = "tr",
                           .algus = {2003, 1, 1},
                           .tasuliik = PayBasis::Salary,
                           .kuupalk = salary,
                           .puhkdate = {2004, 1, 1},
                           .puhkpvi = 28}});
    add<Mvaba>(company, {{.ik = ik, .kuunr = month, .ontr = true}, {.ik = ik, .kuunr = month + 1, .ontr = true}});
    // With on_vma() the base pay is written out as a full month: a salary of 9200 gives 9200 / 184
    // = 50 an hour. Otherwise the row is worked out from the last contract in the table, so the
    // contract has to be added first.
    if (company.on_vma())
        add<Pohip>(company, {{.kuunr = month,
                              .ik = ik,
                              .tasuliik = PayBasis::Salary,
                              .kuupalk = salary,
                              .normtund = hours,
                              .pohitund = hours,
                              .toopaevi = 23,
                              .pohi_th = salary / hours,
                              .brutopalk = salary}});
    else
        add<Tariif>(company, {registers::newCalculationRow(company, *company.table<Leping>().last())});
    return ik;
}

void addSampleStaff(Company& company)
{
    company.transact([&] {
        // The registers come first, because the rows below refer to their codes: posts 1 to 3,
        // both departments, banks 767 and 401, account 4100 and pay kind 1.
        add<Amgrupp>(company, {{{}, "JU", "Juhtkond"}, {{}, "TÖ", "Töölised"}});
        add<Ametid>(company, {{{}, 1, "Juhataja", "JU"}, {{}, 2, "Tisler", "TÖ"}, {{}, 3, "Autojuht", "TÖ"}});
        add<Osakond>(company, {{{}, "KONTOR", "Kontor"}, {{}, "TSEHH", "Puidutsehh"}});
        add<Pangad>(company, {{{}, 767, "Hansapank"}, {{}, 401, "Eesti Ühispank"}});
        add<MkLinn>(company, {{{}, "795", "Tartu linn"}});
        add<Konto>(company,
                   {{{}, "4100", "Palgakulu"}, {{}, "4200", "Sotsiaalmaksu kulu"}, {{}, "2310", "Võlg töötajatele"}});
        add<Kpliik>(company, {{{}, 1, "Elatis", false, DeductionKind::Maintenance},
                              {{}, 2, "Telefon", true, DeductionKind::Other},
                              {{}, 3, "Ametiühing", false, DeductionKind::UnionFee}});
        add<Tliik>(company, {{{}, 1, "Preemia", 1, false, true, true, "01", true, true, true},
                             {{}, 2, "Ületunnid", 2, false, true, true, "01", true, true, true},
                             {{}, 3, "Staažitasu", 5, true, true, true, "01", true, true, true, 10},
                             {{}, 4, "Autokompensatsioon", 1}});

        // The order decides the numbers, which start at 1 in a fresh company. The tours address
        // the first three persons by number and name, so new staff belong at the end.
        const std::tuple<const char*, const char*, int> staff[]{
            {"Saar", "Mari", 14000},   {"Tamm", "Jüri", 8000},  {"Õunapuu", "Kärt", 7200},
            {"Šmidt", "Peeter", 6500}, {"Kask", "Liisa", 9100}, {"Äärismaa-Kuusk", "Ülo", 5400}};
        for (const auto& [surname, firstName, salary] : staff) {
            const int ik = addEmployee(company, surname, firstName, salary);
            const QString department = ik == 1 ? "KONTOR" : "TSEHH";
            // addEmployee leaves department, post, account and bank open, so its rows are
            // completed here.
            company.table<Ik>().modifyWhere(&Ik::ik, ik, [&](Ik& person) { person.osakond = department; });
            company.table<Leping>().modifyWhere(&Leping::ik, ik, [&](Leping& contract) {
                // Person 1 gets post 1. Of the others, even numbers get post 2 and odd ones post
                // 3.
                contract.amkood = ik == 1 ? 1 : 2 + ik % 2;
                contract.konto = "4100";
                contract.osakond = department;
            });
            // Persons 3 and 6 stay without bank details, so the sample has both sorts. Persons 2
            // and 4 get bank 401, persons 1 and 5 bank 767.
            if (ik % 3 != 0)
                company.table<Kaader>().modifyWhere(&Kaader::ik, ik, [&](Kaader& details) {
                    details.pank = ik % 2 == 0 ? 401 : 767;
                    details.pkonto = 221001234560 + ik;
                    details.pomanik = company.table<Ik>().lookUp(&Ik::ik, ik).fullName();
                });
        }
        // The fixed id and person number suit a company that had no staff or pays before, so fill
        // each company once.
        add<Tasud>(company, {{.id = 1,
                              .ik = 1,
                              .liik = 1,
                              .kogus1 = 1500,
                              .kogus2 = 1,
                              .kogus3 = 1,
                              .summa = 1500,
                              .doknimi = company.on_vma() ? "Preemiad" : "",
                              .kuunr = march}});
    });
}

} // namespace tolvik::tools
