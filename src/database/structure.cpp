#include "database/structure.h"

#include "base/version.h"
#include "company/password.h"
#include "database/backup.h"
#include "database/conversions.h"
#include "database/sort.h"
#include "records/schema.h"
#include "records/tables.h"

namespace tolvik::database {
namespace {

using storage::Dbf;

void rebuild(storage::Folder& folder, const QString& file, const std::vector<storage::Column>& columns)
{
    const Guard alone = folder.open(file, storage::Locks::Mode::Exclusive);
    folder.transact([&] {
        const Dbf& old = folder.table(file).dbf();
        const std::vector<int> records = old.liveRecords();
        if (old.columns() == columns && std::ssize(records) == old.count())
            return;
        Dbf rebuilt(columns, Dbf::Format::Full, folder.pathOf(file));
        rebuilt.appendFrom(old, records);
        folder.putTable(file, rebuilt);
    });
}

/// A month as the calendar holds it: a year of four digits and a month of the year. A blank, or a month number without
/// its year as a foreign table may have it, is none.
bool isMonthCode(Month month)
{
    return month.year() >= 1000 && month.year() <= 9999 && month.month() >= 1 && month.month() <= 12;
}

/// Older versions wrote the deductions before income tax on every row of a person's month.
void repairPayouts(Company& company)
{
    const auto payouts = company.table<Vmaks>();
    const auto withDeductions = payouts.select(&Vmaks::ennetm, [](const Number& amount) { return !amount.isZero(); });
    for (size_t index = 0; index + 1 < withDeductions.size(); ++index) {
        const Vmaks& row = withDeductions[index];
        const Vmaks& next = withDeductions[index + 1];
        if (row.lehe_id == 0 && next.lehe_id == 0 && next.recno == row.recno + 1 &&
            std::tie(row.ik, row.kuunr, row.ennetm) == std::tie(next.ik, next.kuunr, next.ennetm))
            payouts.modify({row}, [](Vmaks& stored) { stored.ennetm = 0; });
    }
    // Payouts of months that the calendar has not opened are left over from an abandoned month. While a row of the
    // calendar has no real month, the last month that it has is no cut-off: the one without may have been later.
    const auto calendar = company.table<Kalender>().all(&Kalender::kuunr);
    if (!calendar.empty() && std::ranges::all_of(calendar, [](const Kalender& row) { return isMonthCode(row.kuunr); }))
        payouts.remove(payouts.select(&Vmaks::kuunr, [&](Month month) { return month > calendar.back().kuunr; }));
}

bool isCalendar(const QString& file)
{
    return file.compare(Kalender::declaration().file(), Qt::CaseInsensitive) == 0;
}

/// A calendar whose rows have no month came from elsewhere or lost its months on the way. Whatever goes by the months
/// (the payouts' cut-off, the archives, the active month) would take the blank for one. So would the month choice,
/// which drops a row without a month, when that row is the active month's: the working tables hold that month.
bool lacksMonths(const Dbf& calendar)
{
    const int month = calendar.column("kuunr");
    const int active = calendar.column("aktiiv");
    const auto hasMonth = [&](int recno) {
        return month >= 0 && isMonthCode(Month(calendar.field(recno, month).trimmed().toInt()));
    };
    const auto isActive = [&](int recno) { return active >= 0 && calendar.value(recno, active).as<bool>(); };
    const std::vector<int> rows = calendar.liveRecords();
    return !rows.empty() && (std::ranges::none_of(rows, hasMonth) ||
                             std::ranges::any_of(rows, [&](int recno) { return isActive(recno) && !hasMonth(recno); }));
}

constexpr auto calendarWithoutMonths = "KALENDER.DBF jäi endisele kujule: aktiivsel kuul või ühelgi real pole kehtivat "
                                       "kuud (väli KUUNR), seega teisi tabeleid ei korrastatud";

/// A repeated month change left a month in several blocks of an archive; the last one holds. Advances of several
/// months are archived together, so there only a row that the last block repeats is dropped.
template <class Row>
void brpar(Company& company, bool onlyRepeated = false)
{
    const QString file = Archived<Row>::declaration().file();
    // An archive left in an older shape may have no months to tell its blocks by.
    if (!company.folder().exists(file) || company.folder().table(file).dbf().column("kuunr") < 0)
        return;
    company.folder().change(file, [&](storage::CachedTable& table) {
        const Dbf& dbf = table.dbf();
        const int column = dbf.column("kuunr");
        std::map<QByteArray, std::set<QByteArray>> lastBlocks;
        QByteArray block;
        for (int recno = dbf.count(); recno >= 1; --recno) {
            const QByteArray month = dbf.field(recno, column).toByteArray();
            const QByteArray row = onlyRepeated ? dbf.record(recno).toByteArray() : QByteArray();
            if (dbf.isDeleted(recno))
                continue;
            if (month == block || !lastBlocks.contains(month))
                lastBlocks[block = month].insert(row);
            else if (lastBlocks[month].contains(row))
                table.changeRecord(recno, [&](Dbf& changed) { changed.setDeleted(recno, true); });
            else
                block.clear();
        }
    });
}

/// A field as the schema gives it, for the log: "NIMETUS (C 30)".
QString described(const storage::Column& column)
{
    const QString width =
        column.decimals > 0 ? QString("%1,%2").arg(column.width).arg(column.decimals) : QString::number(column.width);
    return QString("%1 (%2 %3)").arg(column.name.toUpper(), QChar(column.type), width);
}

QString misfitLine(const storage::DoesNotFit& misfit)
{
    const QString value = misfit.value().trimmed();
    const bool numeric = QByteArray("NFI").contains(misfit.column().type);
    const QString what =
        numeric && !Number::parse(value) ? "tekst \"%1\" ei ole arv, väli %2" : "väärtus \"%1\" ei mahu väljale %2";
    return misfit.table().toUpper() + ".DBF jäi endisele kujule: " + what.arg(value, described(misfit.column()));
}

/// The steps of one run of structure control: a table that will not convert is logged and left as it was, so that
/// the others are converted, repaired and sorted all the same.
class Conversion {
public:
    Conversion(Company& company, const StructureLog& log) : company_(company), log_(log), steps_(company) {}

    void say(const QString& line) const
    {
        if (log_)
            log_(line);
    }

    /// A table that is left as it was without a misfit to blame.
    void leave(const QString& line)
    {
        misfits_ << line;
        say(line);
    }

    /// False when the step failed for another cause than a misfit, which is logged.
    bool step(const std::function<void()>& action)
    {
        return steps_.attempt([&] {
            try {
                action();
            } catch (const storage::DoesNotFit& misfit) {
                misfits_ << misfitLine(misfit);
                say(misfits_.back());
            }
        });
    }

    /// The sort shares the run's steps, so that a damaged table is reported once.
    Steps& steps() { return steps_; }

    /// Tells what stayed behind, on top of the log too; true when nothing did.
    bool finish() const
    {
        QStringList left = misfits_;
        for (const QString& table : steps_.damaged())
            left << table + " on rikutud";
        for (const QString& line : left)
            say(line);
        say({});
        if (!left.isEmpty())
            company_.user().warn("Järgmisi tabeleid ei saanud uude struktuuri viia:\n" + left.join('\n') +
                                     "\n\nParandage " +
                                     (steps_.damaged().isEmpty() ? "need väärtused" : "need tabelid") +
                                     " ja tehke struktuuride kontroll uuesti menüüst PÜSIANDMED/HOOLDUS.",
                                 " H O I A T U S ");
        return steps_.allDone() && misfits_.isEmpty();
    }

private:
    Company& company_;
    const StructureLog& log_;
    Steps steps_;
    QStringList misfits_;
};

/// The repairs of old data go by the months, as the sort does.
void repairAndSort(Company& company, Conversion& conversion,
                   const std::optional<std::vector<storage::Column>>& taxFreeToFill)
{
    company.readActiveMonth();
    conversion.step([&] {
        company.transact([&] {
            repairPayouts(company);
            brpar<Tariif>(company);
            brpar<Avanss>(company, true);
            brpar<Kinnip>(company);
        });
    });
    if (taxFreeToFill)
        conversion.step([&] {
            company.transact([&] {
                company.table<Mvaba>().create();
                rebuild(company.folder(), Mvaba::declaration().file(), *taxFreeToFill);
                lep2mv(company);
            });
        });
    pysi_idx(company, conversion.steps());
}

/// The numbers of a stamp's version, and the one of its release; none when a part is not a number.
std::optional<std::pair<std::vector<int>, int>> numbersOf(const Stamp& stamp)
{
    bool isNumber = true;
    const auto number = [&](const QString& part) {
        bool ok = false;
        const int value = part.toInt(&ok);
        isNumber &= ok;
        return value;
    };
    std::vector<int> version;
    for (const QString& part : stamp.version.split(u'.'))
        version.push_back(number(part));
    const int release = number(stamp.release.startsWith(u'.') ? stamp.release.mid(1) : stamp.release);
    return isNumber ? std::optional(std::pair(version, release)) : std::nullopt;
}

} // namespace

std::map<QString, std::vector<storage::Column>> readSchema(const Installation& installation)
{
    const Dbf schema = Dbf::read(installation.shippedFile(schemaFile));
    std::map<QString, std::vector<storage::Column>> tables;
    for (const int recno : schema.liveRecords()) {
        const auto text = [&](const char* field) { return schema.value(recno, field).as<QString>(); };
        tables[text("name")].push_back({text("field_name").toLower(), text("field_type").toLatin1().append('C').front(),
                                        text("field_len").toInt(), text("field_dec").toInt()});
    }
    return tables;
}

bool strcontt(Company& company, const StructureLog& log)
{
    storage::Folder& folder = company.folder();
    const QString taxFree = Mvaba::declaration().file();
    // A missing or old tax-free table is the only sign that it must be filled, so it gets its new structure last.
    std::optional<std::vector<storage::Column>> taxFreeToFill;
    Conversion conversion{company, log};
    std::map<QString, Dbf> missing;
    bool monthsKnown = true;
    for (const auto& [file, columns] : readSchema(company.installation())) {
        const bool exists = folder.exists(file);
        conversion.say((exists ? "" : " lisatud - ") + file);
        const bool done = conversion.step([&, &file = file, &columns = columns] {
            if (exists && isCalendar(file) && lacksMonths(folder.table(file).dbf())) {
                conversion.leave(calendarWithoutMonths);
                monthsKnown = false;
            } else if (file.toLower() == taxFree && (!exists || folder.table(file).dbf().columns().size() <= 3))
                taxFreeToFill = columns;
            else if (exists)
                rebuild(folder, file, columns);
            else
                missing.emplace(file.toLower(), Dbf(columns, Dbf::Format::Full, folder.pathOf(file)));
        });
        // A calendar that cannot be read gives no months either; it has been reported already.
        if (!done && isCalendar(file))
            monthsKnown = false;
    }
    company.transact([&] {
        for (const auto& [file, table] : missing)
            folder.putTable(file, table);
    });

    if (monthsKnown)
        repairAndSort(company, conversion, taxFreeToFill);
    return conversion.finish();
}

Stamp Stamp::ofProgram()
{
    return {versioon, base::release};
}

Stamp Stamp::read(Company& company)
{
    const auto content = company.folder().read(file);
    return content ? parse(*content) : Stamp();
}

Stamp Stamp::parse(const QByteArray& content)
{
    const QByteArrayList lines = content.split('\n');
    return {lines.value(0).trimmed(), lines.value(1).trimmed()};
}

QByteArray Stamp::content() const
{
    return (version + "\r\n" + release + "\r\n").toLatin1();
}

QStringList unconvertedTables(Company& company)
{
    storage::Folder& folder = company.folder();
    QStringList tables;
    for (const auto& [file, columns] : readSchema(company.installation())) {
        try {
            if (!folder.exists(file))
                continue;
            const Dbf& table = folder.table(file).dbf();
            if (table.columns() != columns || (isCalendar(file) && lacksMonths(table)))
                tables << file.toUpper();
        } catch (const Error& error) {
            if (error.fault() != Fault::TableDamaged)
                throw;
            tables << file.toUpper() + " on rikutud";
        }
    }
    return tables;
}

bool Stamp::isNumbered() const
{
    return numbersOf(*this).has_value();
}

bool Stamp::isLaterThan(const Stamp& other) const
{
    const auto mine = numbersOf(*this);
    const auto others = numbersOf(other);
    return mine && others && *mine > *others;
}

bool Stamp::keptPasswordWhenOff() const
{
    // From this release on, switching protection off takes the row away, so a row with protection off was put
    // back by hand or the settings file was edited: it is the password in force.
    static const Stamp clearsPasswordWhenOff{.version = "2004.1", .release = ".106"};
    return clearsPasswordWhenOff.isLaterThan(*this);
}

bool hasLeftOverPassword(Company& company)
{
    return Stamp::read(company).keptPasswordWhenOff() && hasPasswordWithProtectionOff(company);
}

bool upgrade(Company& company, const StructureLog& log)
{
    const Stamp old = Stamp::read(company);
    if (old == Stamp::ofProgram())
        return true;
    // Structure control would drop the fields that the later program has added, and their values with them.
    if (!old.isConvertedBy(Stamp::ofProgram())) {
        company.user().tell("Firma andmed on salvestatud programmi uuema versiooniga " + old.version + old.release +
                            ", see programm on versioon " + versioon + base::release +
                            ".\nUuendage programm enne selle firma avamist.");
        return false;
    }
    const QString digits = QString(old.release).removeIf([](QChar letter) { return !letter.isDigit(); });
    if (company.onfis())
        return false;
    if (!vervaru(company, "Ver" + digits + ".zip")) {
        company.user().tell("Varukoopiat ei saanud teha, seepärast tabeleid uude struktuuri ei viidud ja firmat ei "
                            "avatud.\nAndmeid ei muudetud. Proovige uuesti, kui põhjus on kõrvaldatud.");
        return false;
    }
    // Older releases kept the password when protection was switched off; this one asks whenever a row is stored.
    if (hasLeftOverPassword(company))
        clearPassword(company);
    // A table left behind keeps the old stamp, so that the next opening converts it and runs the rest once.
    if (!strcontt(company, log))
        return true;
    if (digits.toInt() < 105 && old.version.section(u'.', 0, 0).toInt() < 2004)
        tm2004(company);
    company.folder().write(Stamp::file, Stamp::ofProgram().content());
    return true;
}

} // namespace tolvik::database
