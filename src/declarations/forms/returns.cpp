#include "declarations/layouts/returns.h"
#include "company/password.h"
#include "declarations/forms/programs.h"
#include "declarations/return_file.h"
#include "widgets/file_dialogs.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

#include <QDir>

namespace tolvik::declarations {

using namespace widgets;

namespace {

enum class Output { Report = 1, File = 2 };

QString monthTitle(Company& company)
{
    return QString("Maksudeklaratsioon  %1 %2").arg(company.monthName()).arg(company.month().year());
}

/// False when the user chose no folder.
bool saveFile(Company& company, const TaxReturn& tsd)
{
    const QString folder = chooseFolder("Deklaratsiooni faili kataloog", company.folder().path());
    if (folder.isEmpty())
        return false;
    // The notice names the file as it is on the disk, where the case of a name can matter.
    const QString written = writeReturnFile(company, tsd, folder);
    messageBox("Maksudeklaratsiooni elektroonne vorm salvestati faili: " + QDir::toNativeSeparators(written));
    return true;
}

/// Stores the return's record, then prints it or writes its file. False when the user backed out. The paper and the
/// file declare the same taxes, those on fringe benefits and the other annexes included, and the stored record does
/// not depend on which of them was made last.
bool issue(Company& company, const TaxReturn& tsd, Output output)
{
    const Fdsd record = recordOf(tsd);
    storeRecord(company, record);
    if (output == Output::File)
        return saveFile(company, tsd);
    preview(returnSheet(company, record));
    for (const printing::Report& sheets : annexSheets(company, tsd.lines))
        preview(sheets);
    return true;
}

void addOutputAndCorrections(Card& card, Company& company, Output& output, const Action& recompute)
{
    card.options({}, output, {"Aruanne", "Elektroonne vorm"});
    card.wideButton("Lisa 1 täienduste sisestamine", [&company, recompute] {
        editCorrections(company);
        recompute();
    });
}

void editOldLines(Company& company)
{
    // The lines are saved by their place, so nobody may refill the table meanwhile.
    const Guard opened = company.ava<Fdsdl1>();
    List<OldLine> list("Lisa 1 täiendamine", [&] { return oldLines(company); });
    const auto editable = [&](const QString& heading, Number OldLine::*amount) {
        list.column(heading, amount).decimals(0).editable(9).onChange([&company, amount](const OldLine& line) {
            saveOldAmount(company, line, amount);
        });
    };
    list.column("Isikukood", &OldLine::isikukood);
    list.column("Nimi", &OldLine::nimi).width(25);
    editable("Sots.maks", &OldLine::sotsmaks);
    editable("Tulumaks", &OldLine::tulumaks);
    editable("Tulu 26%", &OldLine::tulum26);
    list.column("15%", &OldLine::tulum15).decimals(0);
    editable("10%", &OldLine::tulum10);
    editable("5%", &OldLine::tulum5);
    editable("Sots.m. alus", &OldLine::sotsm_tulu);
    list.column("TR", &OldLine::on_tr);
    list.run();
}

void addOldTotals(Panel& panel, TaxReturn& tsd)
{
    Panel& totals = panel.group("A");
    totals.number("1. Kinnipeetud tulumaks ", tsd.atulum, 7, 0);
    totals.number("s.h. mitteresidendi tulumaks ", tsd.mrtulum, 7, 0);
    totals.number("2. Arvestatud sotsiaalmaks ", tsd.asots, 7, 0);
    totals.number("3. Sots.maksuga maksustatud väljamaksed", tsd.sotsialla, 7, 0);
    Panel& signers = panel.group("Allkirjastajad");
    // Narrower than their length, so that the form fits a screen of 800 pixels beside the part B.
    signers.text("Maksumaksja/juht ", tsd.signers.mar_juht, 30).room(24);
    signers.text("Koostaja", tsd.signers.mar_koostaja, 30).room(24);
    signers.text("Telefon", tsd.signers.mar_telefon, 10).digitsOnly();
    signers.text("Maksuamet", tsd.signers.mar_kohalik, 30).room(24);
    signers.date("Kuupäev", tsd.kuup);
}

void showPartB(Panel& panel, const PartB& part)
{
    const auto show = [&](const QString& label, const Number& amount) {
        panel.shown(label, [&amount] { return amount; }).decimals(0);
    };
    panel.heading("Lisa 4");
    show("1.1. Tulumaks erisoodustustelt (realt 18)", part.eritulum);
    show("1.2. Sots.maks erisoodustustelt (realt 20)", part.erisots);
    panel.heading("Lisa 5");
    show("2.1. Tasumisele kuuluv tulumaks kuus (realt 2)", part.lisa5r2);
    show("2.2. Tasumisele kuuluv tulumaks kuus (realt 10)", part.lisa5r10);
    show("2.3. Täiendavalt tasum. kuuluv tulum. (realt 20.1)", part.lisa5r201);
    show("2.4. Tagastamisele kuuluv tulumaks (realt 20.2)", part.lisa5r202);
    panel.heading("Lisa 6");
    show("3.1. Tasumisele kuuluv tulumaks (realt 25)", part.lisa6r25);
    show("3.2. Tagastamisele kuuluv tulumaks (realt 26)", part.lisa6r26);
    panel.heading("Lisa 7");
    show("4.1. Tasumisele kuuluv tulumaks (realt 6)", part.lisa7r6);
    show("4.2. Tasumisele kuuluv tulumaks (realt 19)", part.lisa7r19);
    panel.heading("Kokku B");
    show("5.1. Tulumaks", part.b_tulumaks);
    show("5.2. Sotsiaalmaks", part.b_sotsmaks);
}

/// Whether the user may read a company for the joint return: the current one, one without a password, or one whose
/// password they give. After the third wrong one it is left out.
bool mayRead(Company& company, const Firmad& listed)
{
    Company member(company.installation(), listed.kataloog, listed.nimetus, listed.id);
    if (QFileInfo(member.folder().path()) == QFileInfo(company.folder().path()) || !isProtected(member))
        return true;
    QString entry;
    bool accepted = false;
    int wrong = 0;
    Card card("Parooli kontroll", "&Sisestada");
    card.note("Palun sisestage salasõna firmale:");
    card.heading(listed.nimetus.trimmed());
    card.text("Salasõna:", entry, 40).password().onType([&] { accepted = false; }).onLeave([&] {
        accepted = accepted || (!isBlank(entry) && isPassword(member, entry));
        if (isBlank(entry) || accepted)
            return Leave::Allow;
        if (++wrong < 3)
            messageBox("Vale parool");
        else
            card.cancel();
        return Leave::Stay;
    });
    card.saveWhen([&] { return accepted; });
    return card.run();
}

/// The ticked companies that the user may read. Of the others the user is told; a company without the month adds
/// nothing, so its password is not asked and it is not named.
std::vector<Firmad> readableOf(Company& company, const std::vector<Firmad>& ticked)
{
    std::vector<Firmad> readable;
    QStringList left;
    for (const Firmad& listed : ticked) {
        if (!hasMonth(company.installation(), listed, company.month()))
            continue;
        if (mayRead(company, listed))
            readable.push_back(listed);
        else
            left << listed.nimetus.trimmed();
    }
    if (!left.isEmpty())
        teade2("Deklaratsioonist jäid välja firmad, mille salasõna ei sisestatud:\n" + left.join(u'\n'));
    return readable;
}

} // namespace

void elaruu(Company& company)
{
    if (const QString refusal = declarationRefusal(company); !refusal.isEmpty())
        return teade2(refusal);
    TaxReturn tsd = arvuta(company);
    Output output = Output::Report;

    Card card(monthTitle(company), "&Alustada");
    card.heading(monthTitle(company));
    addOutputAndCorrections(card, company, output, [&] { tsd = arvuta(company); });
    card.onSave([&] {
        if (issue(company, tsd, output))
            dropEmptyLines(company);
        return false;
    });
    card.run();
}

void dek_m(Company& company)
{
    struct Offered : Firmad {
        bool teha = false; ///< takes part
    };
    signersOf(company);
    std::vector<Offered> offered;
    for (const Firmad& listed : declarableCompanies(company.installation()))
        offered.push_back({listed, listed.pv});
    Output output = Output::Report;
    PartB partB;

    Card card(monthTitle(company), "&Alustada");
    auto& grid = card.grid(offered);
    grid.showRows(8);
    grid.column("Firma nimi", &Offered::nimetus).width(45);
    grid.column({}, &Offered::teha).editable();
    addOutputAndCorrections(card, company, output, [&] { partB = arvuta(company, BackFill::InAccrualMonth).partB; });
    card.onSave([&] {
        const std::vector<Offered> ticked = filtered(offered, &Offered::teha);
        issue(company, jointReturn(company, readableOf(company, {ticked.begin(), ticked.end()}), partB), output);
    });
    card.run();
}

void elaru(Company& company)
{
    TaxReturn tsd = storedOldReturn(company);

    Card card(monthTitle(company), "&Alustada");
    Panel& sides = card.row();
    Panel& left = sides.column();
    addOldTotals(left, tsd);
    left.wideButton("Lisa 1 summade arvutamine", [&] {
        if (teade4("Juhul kui olete lisa 1 summasid täiendanud, siis lähevad need täiendused arvutamise käigus kaduma!",
                   "                     Kas olete kindel, et soovite jätkata?"))
            tsd = computeOldReturn(company, tsd);
    });
    left.wideButton("L&isa 1 täiendamine", [&] { editOldLines(company); });
    left.wideButton("Lisade 4, 5, 6 ja 7 sisestamine", [&] {
        deklis1(company);
        tsd.partB = lisaarvu(company, tsd.partB);
    });
    showPartB(sides.group("B"), tsd.partB);
    card.footerButton("&Elektroonsed vormid", [&] {
        storeOldReturn(company, tsd);
        saveFile(company, tsd);
    });
    card.onSave([&] {
        storeOldReturn(company, tsd);
        preview(returnSheet(company, recordOf(tsd)));
        dropEmptyOldLines(company);
        preview(tsd_l1(company, oldLines(company)));
        return false;
    });
    card.run();
}

} // namespace tolvik::declarations
