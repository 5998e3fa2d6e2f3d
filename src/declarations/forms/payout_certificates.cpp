/*
 * Issues certificates of payouts in two ways. CertificateForm loads the payout history once and
 * then prints from it, for one person or for everybody in a series. plainCertificateForm serves
 * persons and payees one at a time and computes the figures again whenever the recipient or the
 * period changes, so that they can be seen on the card before the sheet is made.
 */
#include "declarations/forms/programs.h"
#include "declarations/layouts/certificates.h"
#include "declarations/tax_return.h"
#include "records/codes.h"
#include "registers/forms/choices.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::declarations {

using namespace widgets;

namespace {

constexpr auto computing = "   Arvutamine ...      ";

/// One end of a period.
struct Bound {
    int day = 1;
    int month = 1;

    /// Also lowers a day that the month does not have.
    QDate settle(int year)
    {
        // In February 2023 day 31 becomes 28, and day 0 becomes 1. The bound itself is changed, so
        // the 28 remains if the month is then set to March.
        day = std::clamp(day, 1, Month(year, month).days());
        return {year, month, day};
    }
};

void addBound(Panel& row, const QString& label, Bound& bound)
{
    // Only days above 31 are held back here, since the month may still change; settle deals with
    // shorter months and with 0.
    row.integer(label, bound.day, 2).onLeave([&bound] { return bound.day > 31 ? Leave::Stay : Leave::Allow; });
    row.choice({}, bound.month, registers::monthChoices()).required();
}

// Keeps the choices of the form between certificates, and the payout history that they are all
// made from. The history is read in the constructor, which may take a while, so the caller shows a
// banner around it. The company is held by reference and must outlive the form.
class CertificateForm {
public:
    explicit CertificateForm(Company& company)
        : company_(company), history_(company), signers_(signersOf(company)), year_(company.month().year())
    {
    }

    void run()
    {
        Card card("TSM", "&Alustada");
        card.heading("Väljamaksete tõend TSM");
        // Both ends of the period lie in this one year, either the active month's or the one
        // before it.
        card.choice("Ajavahemik", year_, {{year_, QString::number(year_)}, {year_ - 1, QString::number(year_ - 1)}})
            .required();
        Panel& period = card.row();
        addBound(period, "alates", start_);
        addBound(period, "kuni ", end_);
        // Switching between one person and everybody drops the chosen person, so a person has to
        // be picked again after switching back.
        card.options({}, whom_, {"Tõendid kõikidele isikutele", "Ühe isiku tõend"}).onChange([this] { place_ = 0; });
        card.choice("Isik:", place_, personChoices()).enabledWhen([this] { return whom_ == Whom::OnePerson; });
        card.check("Enne trükkimist vaadata ekraanil", previews_);
        // The comma binds loosest, so the result is false after either branch and not only after
        // printAll. The card thus does not count as saved, and further certificates can be made
        // from it.
        card.onSave([this] { return whom_ == Whom::OnePerson ? printOne() : printAll(), false; });
        card.run();
    }

private:
    // The numbers follow the order in which the options are listed on the card.
    enum class Whom { Everybody = 1, OnePerson = 2 };

    /// By place, from 1: a person whose code was corrected is listed under both codes with one number.
    Choices personChoices() const
    {
        Choices choices;
        for (const ListedName& person : history_.persons())
            choices.emplace_back(choices.size() + 1, QStringList{person.nimi, QString::number(person.isikukood)});
        return choices;
    }

    PayoutCertificate certificateOf(const ListedName& person)
    {
        // The history is asked by whole months, and the days only go into the dates of the
        // certificate. From 10 March to 20 May the incomes asked for are those of months 3 to 5.
        PayoutCertificate certificate = history_.certificate(person, {{year_, start_.month}, {year_, end_.month}});
        certificate.algus = start_.settle(year_);
        certificate.lopp = end_.settle(year_);
        certificate.firmavald = signers_.mar_firmavald;
        return certificate;
    }

    /// False when the user wants no more of them.
    bool issue(const PayoutCertificate& certificate)
    {
        const Guard banner = company_.user().busy("   Tõendi trükkimine: " + certificate.nimi.trimmed());
        const printing::Report sheet = payoutCertificateSheet(company_, certificate);
        // A refused preview or failed print ends the series at once; only after a success is the
        // user's wish to stop looked at.
        return (previews_ ? previewInSeries(sheet) : print(sheet)) && !company_.user().wantsToStop();
    }

    void printOne()
    {
        // Place 0 stands for nobody and would give an index of -1 below.
        if (place_ == 0)
            return teade("Isik on valimata");
        const PayoutCertificate certificate = certificateOf(history_.persons().at(place_ - 1));
        if (certificate.incomes.empty())
            return teade(padRight(certificate.nimi, 30) + "-- väljamakseid pole! ");
        issue(certificate);
    }

    void printAll()
    {
        // Persons without incomes in the period are passed over without a message, unlike in
        // printOne. The first certificate that issue answers with false ends the run.
        for (const ListedName& person : history_.persons())
            if (const PayoutCertificate certificate = certificateOf(person);
                !certificate.incomes.empty() && !issue(certificate))
                return;
    }

    Company& company_;
    PayoutHistory history_;
    Maksaru signers_;
    int year_;
    Bound start_;
    // Together with start_ this makes the whole year, 1 January to 31 December, the period offered
    // at first.
    Bound end_{31, 12};
    Whom whom_ = Whom::OnePerson;
    int place_ = 0;
    bool previews_ = true;
};

// The payee's certificate has just the first two figures; the social tax and maintenance amounts
// are for persons.
void addFigures(Panel& panel, Company& company, Recipient kind, PayoutCertificate& certificate)
{
    panel.amount("väljamaksete summa ", certificate.bruto);
    panel.amount("tulumaks ", certificate.tulum);
    if (kind == Recipient::Payee)
        return;
    panel.amount("kinnipeetud elatis ", certificate.elatis);
    panel.amount("sotsmaksuga maksustavad väljamaksud ", certificate.sotssumma);
    panel.amount("arvestatud sotsiaalmaks " + company.settings<Sotsmaks>().sots_maks.toString(0) + '%',
                 certificate.sotsmaks);
    panel.amount("makstud sotsiaalmaks", certificate.msotsmaks);
}

void plainCertificateForm(Company& company, Recipient kind, const Choices& recipients)
{
    int firstMonth = 1;
    int lastMonth = 12;
    int firstYear = today().year();
    int lastYear = firstYear;
    int recipient = 0;
    QString number;
    QString municipality = signersOf(company).mar_firmavald;
    PayoutCertificate certificate;
    const auto compute = [&] {
        if (recipient == 0)
            return;
        const Guard banner = company.user().busy(computing);
        // The result is assigned into the same object, because the amounts on the card are tied to
        // its fields. It replaces everything in it, the number and municipality included.
        certificate = plainCertificate(company, kind, recipient, {{firstYear, firstMonth}, {lastYear, lastMonth}});
    };

    Card card("TSM", "&Alustada");
    card.heading("Väljamaksete tõend TSM");
    // The two rows differ only in their label and variables, and a change of either month or year
    // computes again.
    const auto addMonth = [&](const QString& label, int& month, int& year) {
        Panel& row = card.row();
        row.choice(label, month, registers::monthChoices()).required().onChange(compute);
        row.integer({}, year, 4).onChange(compute);
    };
    addMonth("Ajavahemik", firstMonth, firstYear);
    addMonth("kuni ", lastMonth, lastYear);
    card.choice("Isik:", recipient, recipients).required().onChange(compute);
    card.text("tõendi number ", number, 10);
    Panel& place = card.row();
    place.text("firma asub vallas ", municipality, 30);
    place.note("nimetus, kood");
    addFigures(card, company, kind, certificate);
    card.saveWhen([&] { return recipient != 0; });
    card.onSave([&] {
        saveMunicipality(company, municipality);
        // The number and municipality are kept in variables of their own and filled in only now,
        // as each computation would wipe them from the certificate.
        certificate.number = number;
        certificate.firmavald = municipality;
        preview(plainCertificateSheet(company, certificate));
        return false;
    });
    card.run();
}

} // namespace

void tulisiku(Company& company)
{
    // The banner covers the constructor, where the history is loaded, and is taken down before the
    // form opens.
    Guard banner = company.user().busy(computing);
    CertificateForm form(company);
    banner = {};
    form.run();
}

void tulisik(Company& company)
{
    plainCertificateForm(company, Recipient::Person, registers::personChoices(company.table<Ik>().all(Ik::byName)));
}

// Payees come from their own register and are told apart by Recipient::Payee, which also shortens
// the list of figures.
void tulisik1(Company& company)
{
    plainCertificateForm(company, Recipient::Payee,
                         choicesOf(company.table<Kellele>().all(Kellele::byName), &Kellele::kellele, &Kellele::nimi));
}

} // namespace tolvik::declarations
