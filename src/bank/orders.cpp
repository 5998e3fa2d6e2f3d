/*
 * Numbers payment orders and writes them for two bank programs, one taking a fixed-width record
 * per order, the other a block of lines. Orders should pass through `numbered` before they are
 * written, as both formats print the number they carry. The file functions return drafts inside an
 * `Outcome`, which the caller still has to put in place.
 */
#include "bank/orders.h"

#include "base/clock.h"
#include "base/rows.h"
#include "company/ids.h"
#include "storage/file.h"

#include <QDir>
#include <QFileInfo>

namespace tolvik::bank {
namespace {

struct KnownBank {
    QString code;
    QString name;
};

// The first two digits of the account decide: 221012345678 starts with "22" and gives code 767.
// Two prefixes may lead to one bank, and a bank may have a code but no name.
const KnownBank& bankOf(qint64 account)
{
    // Static, because the caller gets a reference into the map.
    static const std::map<QString, KnownBank> byPrefix{{"22", {"767", "Hansapank"}},
                                                       {"11", {"767", "Hansapank"}},
                                                       {"10", {"401", "Ühispank"}},
                                                       {"20", {"401", "Ühispank"}},
                                                       {"42", {"742", "Krediidipank"}},
                                                       {"33", {"720", "Sampo pank"}},
                                                       {"55", {"798", ""}},
                                                       {"93", {"793", ""}},
                                                       {"17", {"801", "Nordea pank"}}};
    return lookUp(byPrefix, QString::number(account).left(2));
}

// Numbering, writing and the count in the notice all use this one test. If they differed, a file
// could hold orders without a number, or the notice a wrong count.
bool hasAmount(const MKorr& order)
{
    return isPayable(order.summa);
}

QString leftOutOf(const std::vector<MKorr>& orders)
{
    return leftOutNotice(belowZero(orders, &MKorr::saajanimi, &MKorr::summa));
}

QString telehansaRecord(const MKorr& order, QDate madeOn)
{
    // Two parts of at most 34 characters and the "; " between them make 70, the width of the field
    // below, so nothing of the second part is cut.
    const QString explanation = order.tekst1.left(34).trimmed() + "; " + order.tekst2.left(34).trimmed();
    return "MKU 1  " + digitsLeft(order.m_pankood, 3) + digitsLeft(order.m_a_arve, 16) +
           digitsLeft(order.s_pankood, 3) + digitsLeft(order.s_a_arve, 16) + textField(order.s_regnr, 11) +
           textField(order.saajanimi, 30) + digitsLeft(cents(order.summa), 12) +
           textField(order.kuupaev.toString("yyMMdd"), 6) + textField(QString::number(order.number), 5) +
           madeOn.toString("yyMMdd") + textField(explanation, 70) + "EEK" + textField(order.viide, 20);
}

QStringList teleteenusLines(const MKorr& order)
{
    // Each order takes 21 lines whatever it holds: an empty reference still leaves its empty line,
    // since a field is known by its place in the block.
    QStringList lines{"**M1", "19", QString::number(order.number), cents(order.summa), "EEK"};
    lines << order.tekst1 << order.viide << order.m_regnr << order.maksjanimi << "" << order.saajanimi;
    lines << order.m_a_arve << order.m_pankood << order.m_pank << order.s_a_arve << order.s_pankood << order.s_pank;
    lines << order.kuupaev.toString("ddMMyy") << QStringList(3, QString());
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

QString pnkkood(qint64 account)
{
    return bankOf(account).code;
}

QString bankNameOf(qint64 account)
{
    return bankOf(account).name;
}

std::vector<MKorr> inPayeeOrder(std::vector<MKorr> orders)
{
    // Bank codes compare as numbers, so 98 comes before 401, and a code that is empty or no number
    // counts as 0 and comes first.
    return sortedBy(std::move(orders), [](const MKorr& order) {
        return std::pair(order.s_pankood.toInt(), Alphabetical(pernim(order.saajanimi)));
    });
}

std::vector<MKorr> numbered(Company& company, std::vector<MKorr> orders)
{
    // An order that no file carries takes no number, so that the numbers of a file follow each other.
    const auto count = std::ranges::count_if(orders, hasAmount);
    // With nothing to number, the counter is left untouched.
    if (count == 0)
        return orders;
    const QString name = "maksekorraldus";
    // The whole range is taken in one transaction. When the first number is 120 and three orders
    // have an amount, they get 120, 121 and 122, and the counter is set to 123.
    int number = company.transact([&] {
        const int first = getkey(company.folder(), name, &company.user());
        setCounter(company, name, first + static_cast<int>(count));
        return first;
    });
    for (MKorr& order : orders)
        if (hasAmount(order))
            order.number = number++;
    return orders;
}

QByteArray telehansaFile(const std::vector<MKorr>& orders, QDate madeOn)
{
    QStringList lines;
    for (const MKorr& order : orders)
        if (hasAmount(order))
            lines << telehansaRecord(order, madeOn);
    return fileOf(lines);
}

QByteArray teleteenusFile(const std::vector<MKorr>& orders)
{
    QStringList lines;
    for (const MKorr& order : orders)
        if (hasAmount(order))
            lines << teleteenusLines(order);
    return fileOf(lines);
}

Outcome hanskorr(Company& company, const std::vector<MKorr>& orders, const QString& file)
{
    if (isBlank(file))
        return refusal("Telehansa faili nimi on parameetrites määramata.");
    const QString path = company.folder().pathOf(file);
    // The content is made inside `writeWhole`, so a number too wide for its field comes back as a
    // refusal and not as an exception.
    Outcome outcome = writeWhole(
        path, [&] { return telehansaFile(orders, today()); },
        "Panka ülekandmiseks tehti " + QString::number(std::ranges::count_if(orders, hasAmount)) +
            " maksekorraldust. \nFail on " + file.trimmed() + leftOutOf(orders),
        cannotCreate(path));
    // Success is told as a notice, a refusal in a plain message box.
    outcome.asNotice = outcome.written;
    return outcome;
}

QString teleteenusFile(const QString& folder)
{
    // Only a name for display: the disk is not touched, and a relative folder is not resolved
    // against the company's, as `yhiskorr` does.
    return QDir::toNativeSeparators(QDir(folder.trimmed()).filePath("import.imp"));
}

Outcome yhiskorr(Company& company, const std::vector<MKorr>& orders, const QString& folder)
{
    const QString failed = "Andmete ettevalmistus panka saatmiseks ebaõnnestus.";
    if (isBlank(folder))
        return refusal(failed + "\nFaili asukoht on parameetrites määramata.");
    const QString path = storage::resolve(company.folder().pathOf(folder), "import.imp");
    // Rewritten with what it held, so that the bank's program never meets half an order. It takes its place only with
    // the orders' marks, so a try that the disk failed, run again or given up, has added nothing to it.
    return writeWhole(
        path,
        [&] {
            // Earlier orders come first and the new ones follow; a missing file counts as empty.
            const QByteArray held = QFileInfo::exists(path) ? storage::readFile(path) : QByteArray();
            return held + teleteenusFile(orders);
        },
        "Maksekorraldused on panka saatmiseks ette valmistatud." + leftOutOf(orders), failed);
}

} // namespace tolvik::bank
