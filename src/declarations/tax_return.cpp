/*
 * Computes the monthly return from payout lines and turns it into the texts that are stored and
 * filed. arvuta does it for one company and stores the result, while jointReturn collects the
 * lines of several companies and only hands the return back. Both merge the work lines first, let
 * returnOf total them, and then add part B, which returnOf leaves at its defaults. recordOf makes
 * the texts, and every amount in them passes through kroonText, which throws when one is too long.
 */
#include "declarations/tax_return.h"

#include "months/tax_free.h"
#include "records/accrual.h"

namespace tolvik::declarations {
namespace {

// Expects merged lines. The totals are taken over all of them, and only the copy kept in the
// return loses the empty ones. The non-resident tax is not set here, and the contributions always
// are, which rules out the form used up to 2001.
TaxReturn returnOf(Company& company, const std::vector<Lisa1>& lines)
{
    // Amounts are added up first and rounded once, so the return can differ from a sum of rounded
    // lines. The employer's insurance is a percentage of the summed base: 10 150 at 0.5 % is
    // 50.75, which gives 51.
    const Lisa1 total = totalOf(lines);
    return {.atulum = total.tulumaks,
            .asots = total.sotsmaks,
            .sotsialla = total.sotsm_tulu.rounded(),
            .contributions = {{.tkmakse = total.tk_summa.rounded(),
                               .atkmakse = total.tk_alsum.percent(declarationRates(company).tkm_a).rounded(),
                               .kpmakse = total.kp_summa.rounded()}},
            .signers = signersOf(company),
            .kuup = today(),
            .lines = filtered(lines, std::not_fn(isEmptyLine))};
}

// Only warns and changes nothing; the return is made all the same. In a joint return the people of
// all members are checked against the rate of the one company passed in.
void warnOfWrongMinimums(Company& company, const std::vector<Lisa1>& lines)
{
    const Number rate = declarationRates(company).tm1;
    for (const Lisa1& line : lines)
        if (!taxFitsMinimum(line, rate))
            company.user().warn(line.nimi.trimmed() + " - rakendatud vale maksuvaba miinimumi", "Viga!");
}

/// A member's tax-free amounts are filled in as its own return would, but only in what is read: the return is not
/// the member's, and stores nothing there.
std::vector<Lisa1> workLinesOfMember(Installation& installation, const Firmad& listed, Month month)
{
    if (!hasMonth(installation, listed, month))
        return {};
    Company member(installation, listed.kataloog, listed.nimetus, listed.id);
    // Has to come before the test below, which asks for the member's active month.
    member.readActiveMonth();
    // Tax-free amounts are filled in only while the member itself stands in the wanted month and
    // on_vma() is false. A member that has moved on to another month gives its lines without this
    // step.
    if (member.month() == month && !member.on_vma())
        return workLines(member, month, months::paidWithTaxFree(member));
    return workLines(member, month);
}

// The first two amounts change their names on the way: eritulum goes to eritulumak, and erisots to
// erisotsmak.
void putPartB(Fdsd& record, const PartB& part)
{
    record.eritulumak = kroonText(part.eritulum);
    record.erisotsmak = kroonText(part.erisots);
    record.lisa5r2 = kroonText(part.lisa5r2);
    record.lisa5r10 = kroonText(part.lisa5r10);
    record.lisa5r201 = kroonText(part.lisa5r201);
    record.lisa5r202 = kroonText(part.lisa5r202);
    record.lisa6r25 = kroonText(part.lisa6r25);
    record.lisa6r26 = kroonText(part.lisa6r26);
    record.lisa7r6 = kroonText(part.lisa7r6);
    record.lisa7r19 = kroonText(part.lisa7r19);
    record.b_tulumaks = kroonText(part.b_tulumaks);
    record.b_sotsmaks = kroonText(part.b_sotsmaks);
}

} // namespace

Maksaru signersOf(Company& company)
{
    return provideSettings<Maksaru>(company.folder(), company.user());
}

Tulumax declarationRates(Company& company)
{
    // The fallback sets only these two rates; the other fields of the row keep their defaults.
    return company.table<Tulumax>().find(&Tulumax::kuunr, company.month()).value_or(Tulumax{.tm1 = 26, .tkm_a = 0.5_n});
}

QString kroonText(const Number& amount)
{
    QString text = amount.toString(0);
    // A text of eleven characters is refused, not cut, since a shortened amount would be a wrong
    // one.
    if (text.size() > 10)
        throw Error(Fault::Overflow, "Summa " + text + " ei mahu deklaratsiooni.");
    return text;
}

QString declarationRefusal(Company& company)
{
    // With on_vma() true nobody is counted and the month is never refused. Otherwise each `Tariif`
    // row with atd false counts as one person waiting.
    const size_t waiting = company.on_vma() ? 0 : company.table<Tariif>().where(&Tariif::atd, false).size();
    if (waiting == 0)
        return {};
    return QString::number(waiting) +
           " inimesele pole jooksval kuul tasu arvestatud. \n\nMaksudeklaratsiooni ei saa teha!";
}

TaxReturn arvuta(Company& company, BackFill backFill)
{
    const Guard banner = company.user().busy("Arvutamine...");
    auto [tsd, lines] = company.transact([&] {
        // Must run before workLines, which reads the journal that this step fills in. With
        // InAccrualMonth it is skipped once on_vma() is true.
        if (backFill == BackFill::InAndAfterAccrualMonth || !company.on_vma())
            months::mvaba2vm(company);
        std::vector<Lisa1> merged = mergeLines(workLines(company, company.month()));
        TaxReturn computed = returnOf(company, merged);
        computed.partB = lisaarvu(company);
        // `lisa1` gets the empty lines too, unlike the lines in the return; dropEmptyLines takes
        // them out later.
        refill(company, merged);
        company.table<Lisa2>().clear();
        storeRecord(company, recordOf(computed));
        return std::pair(std::move(computed), std::move(merged));
    });
    // Given after the transaction, with the tables already written, and over all merged lines, the
    // empty ones included.
    warnOfWrongMinimums(company, lines);
    return tsd;
}

std::vector<Firmad> declarableCompanies(Installation& installation)
{
    const auto hasJournal = [&](const Firmad& listed) {
        const QString folder = installation.folder().pathOf(listed.kataloog);
        return QFileInfo::exists(storage::resolve(folder, Vmaks::declaration().file()));
    };
    // A program folder that was never started in has no company list, and so nothing to declare.
    if (!installation.table<Firmad>().exists())
        return {};
    return filtered(installation.table<Firmad>().all([](const Firmad& listed) { return Alphabetical(listed.nimetus); }),
                    hasJournal);
}

bool hasMonth(Installation& installation, const Firmad& listed, Month month)
{
    Company member(installation, listed.kataloog, listed.nimetus, listed.id);
    // A member whose calendar is gone is a fault, not a company without the month.
    return member.table<Kalender>().contains(&Kalender::kuunr, month);
}

TaxReturn jointReturn(Company& company, const std::vector<Firmad>& members, const PartB& partB)
{
    std::vector<Lisa1> work;
    // The lines of all members are gathered before the merge, so that one merge sees them
    // together. The company passed in adds lines only if it is among the members.
    for (const Firmad& member : members)
        std::ranges::move(workLinesOfMember(company.installation(), member, company.month()), std::back_inserter(work));
    const std::vector<Lisa1> lines = mergeLines(std::move(work));
    warnOfWrongMinimums(company, lines);
    TaxReturn tsd = returnOf(company, lines);
    tsd.partB = partB;
    // Cleared before addUpPartB, as the totals made there would otherwise still contain the fringe
    // benefits.
    tsd.partB.eritulum = tsd.partB.erisots = 0;
    addUpPartB(tsd.partB, company.month());
    return tsd;
}

Fdsd recordOf(const TaxReturn& tsd)
{
    Fdsd record{.tulumaks = kroonText(tsd.atulum),
                .mitterestm = kroonText(tsd.mrtulum),
                .sotsmaks = kroonText(tsd.asots),
                .juht = tsd.signers.mar_juht.trimmed(),
                .kuupaev = dateText(tsd.kuup),
                .koostaja = tsd.signers.mar_koostaja.trimmed(),
                .kallkiri = tsd.signers.mar_kallkiri.trimmed(),
                .telefon = tsd.signers.mar_telefon.trimmed(),
                .kohalik = tsd.signers.mar_kohalik.trimmed(),
                .sotsialla = kroonText(tsd.sotsialla)};
    // Without contributions the three texts stay at their defaults; layout 041 does not write
    // them.
    if (tsd.contributions) {
        record.tkmakse = kroonText(tsd.contributions->tkmakse);
        record.atkmakse = kroonText(tsd.contributions->atkmakse);
        record.kpmakse = kroonText(tsd.contributions->kpmakse);
    }
    putPartB(record, tsd.partB);
    return record;
}

void storeRecord(Company& company, const Fdsd& record)
{
    refill<Fdsd>(company, {record});
}

void dropEmptyLines(Company& company)
{
    company.transact([&] {
        // Uses the same test as returnOf, so after arvuta the table is left with the lines that
        // the return holds.
        const auto lines = company.table<Lisa1>();
        lines.remove(filtered(lines.all(), isEmptyLine));
        lines.pack();
    });
}

} // namespace tolvik::declarations
