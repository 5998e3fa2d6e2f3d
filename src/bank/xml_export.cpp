/*
 * Turns payment orders for one bank into an XML file whose elements are laid down by a template
 * table. Each template line gives an element name and an expression; sourceOf resolves the
 * expression once into a function, which is then run on each order. teexml leads the way: it
 * fetches the template, narrows the orders, builds the whole content in memory and only then
 * writes. A fault in the template is thrown by badTemplate and comes back from teexml as a
 * refusal.
 */
#include "bank/xml_export.h"

#include "base/rows.h"
#include "storage/file.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <span>

namespace tolvik::bank {
namespace {

// Serves both as the group name that marks the template's row lines and as the tag written around
// each order.
constexpr auto rowElement = "massmakse_rida";

[[noreturn]] void badTemplate(const QString& what, const QString& text)
{
    throw Error(Fault::FieldNotFound, "Faili ei tehtud: mallis mkorxmls.dbf on vigane " + what + ": " + text);
}

QString checkedName(const QString& name)
{
    // The name goes into the tags unescaped, so the whole of it must match. "summa" passes; an
    // empty name, "2summa" and "a b" do not.
    static const QRegularExpression valid(
        QRegularExpression::anchoredPattern("[A-Za-zÀ-ÖØ-öø-ÿ_][A-Za-zÀ-ÖØ-öø-ÿ_0-9.-]*"));
    if (!valid.match(name).hasMatch())
        badTemplate("elemendi nimi", name);
    return name;
}

// Reads quoted text, .T. or .F. in either case, or a number. Quoted text loses its outer quotes
// and may hold the other kind of quote but not its own. An empty result makes sourceOf report the
// expression.
std::optional<Value> literal(const QString& text)
{
    static const QRegularExpression quoted(QRegularExpression::anchoredPattern(R"("[^"]*"|'[^']*')"));
    if (quoted.match(text).hasMatch())
        return text.mid(1).chopped(1);
    if (const QString lower = text.toLower(); lower == u".t." || lower == u".f.")
        return lower == u".t.";
    return Number::parse(text);
}

using Source = std::function<Value(const MKorr&)>;

// Tries a column of the order first, then a named value, then a literal, so a column wins over the
// rest. Names are compared in lower case, which means that the keys of the values must be in lower
// case. The literal is read from the untouched expression, to keep the capitals of quoted text.
Source sourceOf(const QString& expression, const NamedValues& values)
{
    const QString name = expression.toLower();
    const storage::Declaration& order = MKorr::declaration();
    for (size_t field = 0; field < order.columns.size(); ++field)
        if (name == order.name + '.' + order.columns[field].name)
            return [member = order.members[field]](const MKorr& row) {
                // Reads the field at its offset within the row. This relies on columns and members
                // of the declaration running in the same order.
                return member.get(reinterpret_cast<const char*>(&row) + member.offset);
            };
    const std::optional<Value> fixed = values.contains(name) ? values.at(name) : literal(expression);
    if (!fixed)
        badTemplate("avaldis", expression);
    return [value = *fixed](const MKorr&) { return value; };
}

/// The file says that it is in ISO-8859-1, so a letter beyond it, such as Š, goes as a character reference.
QString inLatin1(const QString& text)
{
    QString written;
    // Goes by whole code points, so a letter outside the basic plane gives one reference and not
    // two halves. Š, code 352, becomes &#352; while õ, code 245, stays as it is.
    for (const char32_t letter : text.toUcs4())
        written += letter > 0xff ? QString("&#%1;").arg(letter) : QString::fromUcs4(&letter, 1);
    return written;
}

/// A value as an element holds it.
QString sisu(const Value& value)
{
    if (value.is<Number>()) {
        const Number number = value.as<Number>();
        return number.toString(number == number.truncated() ? 0 : 3);
    }
    if (value.is<QDate>())
        return value.isEmpty() ? "0" : value.as<QDate>().toString("yyyyMMdd");
    if (value.is<bool>())
        return value.as<bool>() ? "Jah" : "Ei";
    // XML has no way to write most control characters.
    static const QRegularExpression control(R"([\x00-\x08\x0a-\x1f\x{80}-\x{9f}])");
    QString text = value.as<QString>().replace(control, " ").trimmed();
    // The order matters: & is replaced first, or the & of &lt; would be escaped again. Character
    // references come last for the same reason. "A<B&C" gives "A&lt;B&amp;C".
    return inLatin1(text.replace(u'&', "&amp;").replace(u'<', "&lt;").replace(u'>', "&gt;"));
}

struct Element {
    QString name;
    Source source;

    // Name and expression are checked here, before any order is written, so a faulty line stops
    // the file even when there are no orders.
    Element(const Mkorxmls& line, const NamedValues& values)
        : name(checkedName(line.xvali.trimmed())), source(sourceOf(line.dvali.trimmed(), values))
    {
    }

    QString line(int level, const MKorr& order) const
    {
        return QString(level, u' ') + '<' + name + '>' + sisu(source(order)) + "</" + name + '>';
    }
};

QStringList headLines(std::span<const Mkorxmls> head, const NamedValues& values, const MKorr& firstOrder)
{
    QStringList lines;
    QString group;
    // Closes the open group and opens the next only when the name changes. Lines with groups A, A,
    // B give one A element with two lines and then B; an empty name only closes. The call after
    // the loop closes the last group.
    const auto enter = [&](const QString& next) {
        if (next == group)
            return;
        if (!group.isEmpty())
            lines << " </" + group + '>';
        if (!next.isEmpty())
            lines << " <" + checkedName(next) + '>';
        group = next;
    };
    for (const Mkorxmls& line : head) {
        enter(line.grupp.trimmed());
        lines << Element(line, values).line(group.isEmpty() ? 1 : 2, firstOrder);
    }
    enter({});
    return lines;
}

QStringList rowLines(const std::vector<Element>& elements, const std::vector<MKorr>& orders)
{
    QStringList lines{" <massmakse_read>"};
    for (const MKorr& order : orders) {
        lines << QString("  <%1>").arg(rowElement);
        for (const Element& element : elements)
            lines << element.line(3, order);
        lines << QString("  </%1>").arg(rowElement);
    }
    return lines << " </massmakse_read>";
}

NamedValues namedValues(Company& company, const XmlPayment& payment, const Number& total)
{
    // These names come before the settings because try_emplace keeps the first value: firma_nimi
    // is the company's name even if the settings have a field so called.
    NamedValues values{{"xml_fail", payment.fileName()},
                       {"selgitus", payment.selgitus},
                       {"viitenr", payment.viitenr},
                       {"mdoknr", payment.mdoknr},
                       {"kuupv", payment.kuupv},
                       {"xmlkuup", payment.kuupv.toString("yyyyMMdd")},
                       {"doksum", total},
                       {"pnk", payment.pnk},
                       {"firma_nimi", company.name()},
                       {"omanik", company.name()},
                       {"akt_kuu", company.monthName()},
                       {"akt_kuunr", company.month().code()},
                       {"akt_kuustr", company.month().text()},
                       {"akt_aasta", company.month().year()}};
    const auto add = [&](const char* name, const auto& setting) { values.try_emplace(name, setting); };
    company.settings<Firma>().fields(add);
    company.settings<Sotsmaks>().fields(add);
    company.settings<Yparms>().fields(add);
    return values;
}

void prepareTemplate(Company& company)
{
    const QString file = Mkorxmls::declaration().file();
    const QString common = company.folder().pathOf("../" + file);
    const QString shipped = company.installation().shippedFile(Mkor1::declaration().file());
    // The common table one folder up is copied in at each call, over the company's own. The
    // shipped one only fills a gap.
    if (QFileInfo::exists(common))
        company.folder().putTable(file, storage::Dbf::read(common));
    else if (!company.folder().exists(file) && QFileInfo::exists(shipped))
        company.folder().putTable(file, storage::Dbf::read(shipped));
}

} // namespace

QByteArray xmlFile(std::vector<Mkorxmls> layout, const NamedValues& values, const std::vector<MKorr>& orders)
{
    layout = filtered(std::move(layout), &Mkorxmls::incl);
    const auto isOfRow = [](const Mkorxmls& line) { return line.grupp.trimmed() == rowElement; };
    // The head is all that stands before the first row line, and the row elements are the unbroken
    // run from there. Head lines must therefore precede the row lines in the template.
    const auto headEnd = std::ranges::find_if(layout, isOfRow);
    std::vector<Element> elements;
    for (auto line = headEnd; line != layout.end() && isOfRow(*line); ++line)
        elements.emplace_back(*line, values);

    QStringList lines{R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "<massmakse>"};
    // Head expressions that name a column of the order read the first order, or a blank one when
    // there is none.
    lines << headLines({layout.begin(), headEnd}, values, orders.empty() ? MKorr() : orders.front());
    if (!elements.empty())
        lines << rowLines(elements, orders);
    return fileOf(lines << "</massmakse>");
}

Outcome teexml(Company& company, const XmlPayment& payment, std::vector<MKorr> orders)
{
    prepareTemplate(company);
    // The bank is narrowed first, so the notice names only this bank's payees. The notice must be
    // made before the next step removes the amounts it reports.
    std::erase_if(orders, [&](const MKorr& order) { return order.s_pankood != payment.pnk; });
    const QString leftOut = leftOutNotice(belowZero(orders, &MKorr::saajanimi, &MKorr::summa));
    std::erase_if(orders, [](const MKorr& order) { return !isPayable(order.summa); });
    if (orders.empty())
        return refusal("Sellesse panka makseid pole!");
    if (!company.table<Mkorxmls>().exists())
        return refusal("Ei leia faili " + Mkorxmls::declaration().file());

    const Guard banner = company.user().busy("Genereerin ekspordifaili ");
    QByteArray content;
    try {
        // The total covers the orders left after both removals, so doksum agrees with the rows
        // written. Building the content before writeWhole means that a template fault leaves no
        // file behind.
        content =
            xmlFile(company.table<Mkorxmls>().all(), namedValues(company, payment, sum(orders, &MKorr::summa)), orders);
    } catch (const Error& error) {
        if (error.fault() != Fault::FieldNotFound)
            throw;
        return refusal(error.message());
    }
    const QString path = company.folder().pathOf(payment.fileName());
    Outcome outcome = writeWhole(
        path, [&] { return content; }, "Loodud ekspordifail " + payment.fileName() + leftOut,
        "Ei suuda luua faili" + payment.fileName());
    // Success is shown as a notice only when somebody was left out of a file that was written.
    outcome.asNotice = outcome.written && !leftOut.isEmpty();
    return outcome;
}

} // namespace tolvik::bank
