/*
 * Shows annexes 4 to 6 of the active month on one page each, as numbered boxes that write to the
 * table when they change. deklis1 opens the tables, makes sure that the records exist and loads a
 * copy of each; addPage then ties the boxes to those copies by the lists of captions and fields.
 * The copies are held by reference in the handlers, so they must live until the window has closed.
 */
#include "declarations/annexes.h"
#include "declarations/forms/programs.h"
#include "widgets/window.h"

#include <QDialog>

#include <map>

namespace tolvik::declarations {

using namespace widgets;

namespace {

// The caption of each box with the field that it edits. The order of the list is the order on the
// page, filled column by column.
template <class Annex>
using Boxes = std::vector<std::pair<const char*, Number Annex::*>>;

// The 26 boxes fill columns of 11, 11 and 4.
Boxes<TsdL4> annex4Boxes()
{
    using R = TsdL4;
    return {{"1.", &R::rida1},   {"2.", &R::rida2},    {"3.", &R::rida3},    {"4.", &R::rida4},    {"5.", &R::rida5},
            {"6.", &R::rida6},   {"7.", &R::rida7},    {"7.1.", &R::rida71}, {"7.2.", &R::rida72}, {"7.3.", &R::rida73},
            {"8.", &R::rida8},   {"8.1.", &R::rida81}, {"8.2.", &R::rida82}, {"8.3.", &R::rida83}, {"9.", &R::rida9},
            {"10.", &R::rida10}, {"11.", &R::rida11},  {"12.", &R::rida12},  {"13.", &R::rida13},  {"14.", &R::rida14},
            {"15.", &R::rida15}, {"16.", &R::rida16},  {"17.", &R::rida17},  {"18.", &R::rida18},  {"19.", &R::rida19},
            {"20.", &R::rida20}};
}

// The list does not run by number throughout: "6.1." follows "14.1.", for example. A box inserted
// in the middle moves the later ones down and can push them into the next column.
Boxes<TsdL5> annex5Boxes()
{
    using R = TsdL5;
    return {{"1.", &R::rida1},    {"2.", &R::rida2},      {"3.", &R::rida3},      {"4.", &R::rida4},
            {"5.", &R::rida5},    {"6.", &R::rida6},      {"7.", &R::rida7},      {"8.", &R::rida8},
            {"9.", &R::rida9},    {"10.", &R::rida10},    {"11.", &R::rida11},    {"12.", &R::rida12},
            {"13.", &R::rida13},  {"14.", &R::rida14},    {"14.1.", &R::rida141}, {"6.1.", &R::rida61},
            {"7.1.", &R::rida71}, {"8.1.", &R::rida81},   {"15.", &R::rida15},    {"15.1.", &R::rida151},
            {"16.", &R::rida16},  {"16.1.", &R::rida161}, {"17.", &R::rida17},    {"18.", &R::rida18},
            {"19.", &R::rida19},  {"20.", &R::rida20},    {"20.1.", &R::rida201}, {"20.2.", &R::rida202},
            {"6.2.", &R::rida62}, {"3.1", &R::rida31},    {"3.2", &R::rida32},    {"11.1.", &R::rida111}};
}

// Names that look alike are different rows here: "1.1." is rida1_1, while "11." is rida11. Boxes
// "21." to "23." belong to the fields ending in ___2.
Boxes<TsdL6> annex6Boxes()
{
    using R = TsdL6;
    return {{"1.", &R::rida1},      {"1.1.", &R::rida1_1},   {"1.2.", &R::rida1_2},   {"1.3.", &R::rida1_3},
            {"1.4.", &R::rida1_4},  {"1.5.", &R::rida1_5},   {"6.", &R::rida6},       {"6.1.", &R::rida61},
            {"6.2.", &R::rida62},   {"6.3.", &R::rida63},    {"6.4.", &R::rida64},    {"6.5.", &R::rida65},
            {"6.6.", &R::rida66},   {"6.7.", &R::rida67},    {"7.", &R::rida7},       {"8.", &R::rida8},
            {"9.", &R::rida9},      {"10.", &R::rida10},     {"11.", &R::rida11},     {"12.", &R::rida12},
            {"13.", &R::rida13},    {"14.", &R::rida14},     {"15.", &R::rida15},     {"16.", &R::rida16},
            {"17.", &R::rida17},    {"17.1.", &R::rida171},  {"17.2.", &R::rida172},  {"17.3.", &R::rida173},
            {"17.4.", &R::rida174}, {"17.5.", &R::rida175},  {"18.", &R::rida18},     {"19.", &R::rida19},
            {"20.", &R::rida20},    {"21.", &R::rida21___2}, {"22.", &R::rida22___2}, {"23.", &R::rida23___2},
            {"17.6.", &R::rida176}, {"17.7.", &R::rida177},  {"17.8.", &R::rida178},  {"24.", &R::rida24},
            {"26.", &R::rida26},    {"25.", &R::rida25}};
}

/// What the rows that part B of the return reads hold; the others are known by their numbers on the annex.
using Meanings = std::map<QString, QString>;

// The keys must equal the captions in the lists above to the last dot: "18" would not find "18.",
// and the box would just lose its explanation. These are the rows that lisaarvu reads, so a change
// there belongs here too.
const Meanings annex4Meanings{{"18.", "erisoodustuse tulumaks"}, {"20.", "erisoodustuse sotsiaalmaks"}};
const Meanings annex5Meanings{
    {"2.", "kuu tulumaks"}, {"10.", "kuu tulumaks"}, {"20.1.", "täiendav tulumaks"}, {"20.2.", "tagastatav tulumaks"}};
const Meanings annex6Meanings{{"25.", "tasutav tulumaks"}, {"26.", "tagastatav tulumaks"}};

/// Each box is stored by itself when it is left, so that two users can fill in one annex.
template <class Annex>
void addPage(Panel& page, Company& company, Annex& annex, const Boxes<Annex>& boxes, const Meanings& meanings)
{
    page.note("Read on nummerdatud nagu lisa vormil. Selgitusega read lähevad deklaratsiooni B-ossa.");
    constexpr int boxesInColumn = 11;
    Panel& columns = page.row();
    Panel* column = nullptr;
    for (int count = 0; const auto& [caption, field] : boxes) {
        // Boxes 0, 11, 22 and so on open a new column. The very first box does so as well, so the
        // pointer is set before it is used.
        if (count++ % boxesInColumn == 0)
            column = &columns.column();
        const auto meaning = meanings.find(caption);
        // A box with an explanation gets a row of its own inside the column, so that the note can
        // stand beside it; the others go straight into the column.
        Panel& line = meaning == meanings.end() ? *column : column->row();
        // The field pointer is copied into the handler because the list of boxes is a temporary
        // that is gone once addPage returns, whereas the company and the annex outlive the window.
        line.number(caption, annex.*field, 10, 0).onChange([&company, &annex, row = field] {
            // Only this one field is carried over to the stored record. Writing the whole copy
            // would put back old values in boxes that another user has filled in since.
            company.table<Annex>().modify({annex}, [&](Annex& stored) { stored.*row = annex.*row; });
        });
        if (meaning != meanings.end())
            line.note(meaning->second);
    }
}

} // namespace

void deklis1(Company& company)
{
    // The guards stay until the function ends, so the handlers find their tables open. Annex 7 is
    // among them because provideAnnexes gives it a record too, though it has no page here.
    const Guard opened[]{company.ava<TsdL4>(), company.ava<TsdL5>(), company.ava<TsdL6>(), company.ava<TsdL7>()};
    // This has to come before the loading below: value() throws when the month has no record.
    provideAnnexes(company);
    TsdL4 annex4 = annexOfMonth<TsdL4>(company).value();
    TsdL5 annex5 = annexOfMonth<TsdL5>(company).value();
    TsdL6 annex6 = annexOfMonth<TsdL6>(company).value();

    Window window(QString("%1 %2    maksudeklaratsioonide lisad").arg(company.monthName()).arg(company.month().year()));
    Pages& pages = window.pages();
    addPage(pages.page("Lisa 4"), company, annex4, annex4Boxes(), annex4Meanings);
    addPage(pages.page("Lisa 5"), company, annex5, annex5Boxes(), annex5Meanings);
    addPage(pages.page("Lisa 6"), company, annex6, annex6Boxes(), annex6Meanings);
    // Escape closes the window only if the field being edited can be finished.
    window.onEscape([&] {
        if (window.finishField())
            window.accept();
    });
    window.closeButton();
    window.onOpen([&] { window.dialog().showMaximized(); });
    window.run();
}

} // namespace tolvik::declarations
