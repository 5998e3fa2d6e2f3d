/*
 * Writes a computed tax return as tagged text records for the tax office. returnFile picks a
 * layout from the return and the active month, and that layout decides which totals, person fields
 * and annexes go into the file. The totals and, in the layouts from 042 on, the residents come
 * from the TaxReturn passed in. The other person records and the annexes are read from the
 * company's tables at the time of the call, so both must belong to the same month. The helpers
 * append to one Records object, whose order of calls is the order in the file, and the text is
 * encoded once at the end.
 */
#include "declarations/return_file.h"

#include "base/code_page.h"
#include "storage/file.h"

namespace tolvik::declarations {
namespace {

// The values are the numbers written in the file's first record. They rise with the years because
// addTotals compares layouts with `<`, so a new layout must keep that order.
enum class Layout { Until2001 = 41, Of2002 = 42, Of2003 = 43, From2004 = 44 };

/// Tagged records, one value a line.
class Records {
public:
    // Without values only the tag line is written, as for the layout record. add("1", {"2003"})
    // gives the two lines "#1" and "2003". An empty value still takes a line of its own, which
    // keeps the values after it in place.
    void add(const QString& tag, const QStringList& values = {})
    {
        text_ += '#' + tag + "\r\n";
        // The reader counts lines, so a text must not bring its own.
        for (QString value : values)
            text_ += value.replace(u'\r', u' ').replace(u'\n', u' ') + "\r\n";
    }
    QByteArray bytes() const { return CodePage::windows1252().encode(text_); }

private:
    QString text_;
};

// Missing contributions decide before the year does, so such a return gets 041 in whatever month.
// With contributions, December 2002 gives 042, any month of 2003 gives 043 and January 2004 gives
// 044. The returns of arvuta and jointReturn have contributions, so they do not get 041.
Layout layoutOf(const TaxReturn& tsd, Month month)
{
    if (!tsd.contributions)
        return Layout::Until2001;
    return month.year() < 2003 ? Layout::Of2002 : month.year() == 2003 ? Layout::Of2003 : Layout::From2004;
}

// Each item holds a tag, its text and whether the layout has that record. An item that the layout
// has is written even when its amount is zero. Layout 043, for example, leaves out 5, 10, 12 and
// 14, has 61 to 63, and gets 151 as a constant "0".
void addTotals(Records& file, Layout layout, const Fdsd& totals)
{
    const bool isOldForm = layout == Layout::Until2001;
    const bool before2003 = layout < Layout::Of2003;
    const std::tuple<const char*, QString, bool> items[]{
        {"3", totals.sotsmaks, true},         {"4", totals.tulumaks, true},        {"5", totals.mitterestm, before2003},
        {"6", totals.sotsialla, true},        {"61", totals.tkmakse, !isOldForm},  {"62", totals.atkmakse, !isOldForm},
        {"63", totals.kpmakse, !isOldForm},   {"7", totals.eritulumak, true},      {"8", totals.erisotsmak, true},
        {"9", totals.lisa5r2, true},          {"10", totals.lisa5r10, before2003}, {"11", totals.lisa5r201, true},
        {"12", totals.lisa5r202, before2003}, {"13", totals.lisa6r25, true},       {"131", totals.lisa6r26, true},
        {"14", totals.lisa7r6, isOldForm},    {"15", totals.lisa7r19, true},       {"151", "0", !before2003},
        {"16", totals.b_tulumaks, true},      {"17", totals.b_sotsmaks, true}};
    for (const auto& [tag, value, isInLayout] : items)
        if (isInLayout)
            file.add(tag, {value});
}

QStringList trimmed(QStringList texts)
{
    for (QString& text : texts)
        text = text.trimmed();
    return texts;
}

// A template because the lines of `lisa1` and of `fdsdl1` both begin with these three values. A
// mark other than "X" becomes a single blank, not an empty line.
template <class Line>
QStringList identityOf(const Line& line)
{
    return {line.isikukood.trimmed(), line.nimi.trimmed(), line.on_tr == u"X" ? "1" : " "};
}

// Record 18 has ten values, three of identity and seven amounts. Layout 044 puts two more between
// them, which makes twelve, so the order of the insertions matters.
void addResidents(Records& file, Layout layout, const std::vector<Lisa1>& lines)
{
    for (const Lisa1& line : lines) {
        QStringList values = identityOf(line);
        if (layout == Layout::From2004)
            values << kroonText(line.k_mvaba) << kroonText(line.ennetm);
        for (const Number& amount :
             {line.sotsmaks, line.sotsm_tulu, line.tulumaks, line.tulu01, line.tk_summa, line.tk_alsum, line.kp_summa})
            values << kroonText(amount);
        file.add("18", values);
    }
    // A second pass, so that all records 18 come before the first 181. Each 181 names its person
    // by personal code again, as it no longer follows that person's 18. Types with a zero amount
    // get no record.
    for (const Lisa1& line : lines)
        for (size_t type = 1; type < incomeFields<Lisa1>.size(); ++type)
            if (const Number& income = line.*incomeFields<Lisa1>[type]; !income.isZero())
                file.add("181", {line.isikukood.trimmed(), incomeCode(type), kroonText(income)});
}

/// A null field stands for a row that the layout has and the annex has not.
template <class Annex>
void addAnnex(Records& file, const QString& tag, Company& company, const std::vector<Number Annex::*>& fields)
{
    // A month without this annex adds no record at all, not a record of zeros.
    const auto annex = annexOfMonth<Annex>(company);
    if (!annex)
        return;
    QStringList values;
    // The blanks for a null field take up one line, so the rows after it stay at the line where a
    // reader who counts expects them.
    for (const auto field : fields)
        values << (field ? kroonText((*annex).*field) : QString(10, u' '));
    file.add(tag, values);
}

void addAnnexes(Records& file, Company& company)
{
    {
        using R = TsdL4;
        // In these lists the position of a field is its line in the record. Adding, dropping or
        // moving one shifts all the rows after it.
        addAnnex<R>(file, "20", company,
                    {&R::rida1,  &R::rida2,  &R::rida3,  &R::rida4,  &R::rida5,  &R::rida6,  &R::rida7,
                     &R::rida71, &R::rida72, &R::rida73, &R::rida8,  &R::rida81, &R::rida82, &R::rida83,
                     &R::rida9,  &R::rida10, &R::rida11, &R::rida12, &R::rida13, &R::rida14, &R::rida15,
                     &R::rida16, &R::rida17, &R::rida18, &R::rida19, &R::rida20});
    }
    {
        using R = TsdL5;
        addAnnex<R>(file, "21", company,
                    {&R::rida1,   &R::rida2,  &R::rida3,  &R::rida4,   &R::rida5,   &R::rida6,   &R::rida61,
                     &R::rida7,   &R::rida71, &R::rida8,  &R::rida81,  &R::rida9,   &R::rida10,  &R::rida11,
                     &R::rida12,  &R::rida13, &R::rida14, &R::rida141, &R::rida15,  &R::rida151, &R::rida16,
                     &R::rida161, &R::rida17, &R::rida18, &R::rida19,  &R::rida201, &R::rida202});
    }
    {
        using R = TsdL6;
        // The null is the 33rd of 43 values, between rida177 and rida178.
        addAnnex<R>(file, "22", company,
                    {&R::rida1,   &R::rida1_1, &R::rida1_2,    &R::rida1_3,    &R::rida1_4,    &R::rida1_5, &R::rida6,
                     &R::rida61,  &R::rida62,  &R::rida63,     &R::rida64,     &R::rida65,     &R::rida66,  &R::rida67,
                     &R::rida7,   &R::rida8,   &R::rida9,      &R::rida10,     &R::rida11,     &R::rida12,  &R::rida13,
                     &R::rida14,  &R::rida15,  &R::rida16,     &R::rida17,     &R::rida171,    &R::rida172, &R::rida173,
                     &R::rida174, &R::rida175, &R::rida176,    &R::rida177,    nullptr,        &R::rida178, &R::rida18,
                     &R::rida19,  &R::rida20,  &R::rida21___2, &R::rida22___2, &R::rida23___2, &R::rida24,  &R::rida25,
                     &R::rida26});
    }
    {
        using R = TsdL7;
        addAnnex<R>(file, "23", company,
                    {&R::rida1,    &R::rida2,   &R::rida21,  &R::rida3,   &R::rida4,   &R::rida5,   &R::rida6,
                     &R::rida7,    &R::rida701, &R::rida71,  &R::rida711, &R::rida712, &R::rida713, &R::rida714,
                     &R::rida72,   &R::rida8,   &R::rida81,  &R::rida9,   &R::rida10,  &R::rida11,  &R::rida12,
                     &R::rida1201, &R::rida121, &R::rida122, &R::rida13,  &R::rida14,  &R::rida15,  &R::rida16,
                     &R::rida17,   &R::rida18,  &R::rida19});
    }
}

} // namespace

QByteArray returnFile(Company& company, const TaxReturn& tsd)
{
    const Month month = company.month();
    const Layout layout = layoutOf(tsd, month);
    Records file;
    // The layout number is itself the tag, with a leading zero and no values: "#041" to "#044".
    file.add('0' + QString::number(static_cast<int>(layout)));
    file.add("0", {company.settings<Firma>().firma_regn.trimmed()});
    file.add("1", {QString::number(month.year())});
    file.add("2", {QString::number(month.month())});
    // The texts are made afresh from the return, so the record stored in `fdsd` is not read here.
    // An amount too long for kroonText throws.
    addTotals(file, layout, recordOf(tsd));
    // Layout 041 takes its people from `fdsdl1`, whose amounts are already texts and are only
    // trimmed. The lines of the return itself are not used then.
    if (layout == Layout::Until2001) {
        for (const Fdsdl1& line : company.table<Fdsdl1>().all())
            file.add("18", identityOf(line) + trimmed({line.sotsmaks, line.sotsm_tulu, line.tulumaks, line.tulum26,
                                                       line.tulum15, line.tulum10}));
    } else {
        addResidents(file, layout, tsd.lines);
    }
    // Written in every layout, one record for each row of `fdsdl2`; an empty table adds nothing.
    for (const Fdsdl2& line : company.table<Fdsdl2>().all())
        file.add("19", trimmed({line.isikukood, line.nimi, line.aadress, line.sotsmaks, line.sotsm_tulu, line.tulumaks,
                                line.tulum26, line.tulum15, line.tulum10, line.tulum5, line.tulum0}));
    if (layout == Layout::Until2001)
        addAnnexes(file, company);
    return file.bytes();
}

QString writeReturnFile(Company& company, const TaxReturn& tsd, const QString& folder)
{
    // The content is complete before writeFile starts, so an error while building it, such as an
    // amount that does not fit, leaves an earlier TSD.txt as it was.
    QString path = storage::resolve(folder, "TSD.txt");
    storage::writeFile(path, returnFile(company, tsd));
    return path;
}

} // namespace tolvik::declarations
