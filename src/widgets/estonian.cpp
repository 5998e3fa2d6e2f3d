/*
 * Makes the texts that Qt itself supplies, such as those of its file and print dialogs, appear in
 * Estonian, and sets the default locale to match. `installEstonian` hangs a `Translator` on the
 * application; from then on Qt asks it for a text whenever it needs one, and the answer comes from
 * the table `texts`. A text that the table lacks stays as Qt has it. The application object must
 * exist before the call, and windows built earlier may keep the texts they already have.
 */
#include "widgets/estonian.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace tolvik::widgets {
namespace {

// From Qt's source text, with its "&" marks taken out, to the Estonian one. A key must match to
// the letter, line breaks and colons included: "Copies" and "Copies:" are two entries. "%1" has to
// be kept in the translation, since Qt puts the file name or the like there afterwards. The part
// of Qt that asks plays no role in the lookup, so one translation has to suit each place where the
// same source text occurs. If a key is entered twice, the later entry wins.
const QHash<QString, QString> texts{
    // The standard buttons.
    {"OK", "Sobib"},
    {"Cancel", "Katkestada"},
    {"Apply", "Rakendada"},
    {"Reset", "Lähtestada"},
    {"Restore Defaults", "Taastada vaikeväärtused"},
    {"Help", "Abi"},
    {"Discard", "Loobuda"},
    {"Don't Save", "Jätta salvestamata"},
    {"Close without Saving", "Sulgeda salvestamata"},
    {"Abort", "Katkestada"},
    {"Retry", "Proovida uuesti"},
    {"Ignore", "Eirata"},
    {"Save All", "Salvestada kõik"},
    {"Yes to All", "Jah kõigile"},
    {"No to All", "Ei kõigile"},
    {"Open", "Avada"},
    {"Save", "Salvestada"},
    {"Choose", "Valida"},
    {"Yes", "Jah"},
    {"No", "Ei"},
    {"Close", "Sulgeda"},
    {"Delete", "Kustutada"},
    {"Rename", "Nimetada ümber"},
    {"Remove", "Eemaldada"},
    {"Look in:", "Kataloog:"},
    {"File name:", "Faili nimi:"},
    {"Files of type:", "Faili tüüp:"},
    {"Directory:", "Kataloog:"},
    {"Directories", "Kataloogid"},
    {"All Files (*)", "Kõik failid (*)"},
    {"Name", "Nimi"},
    {"Size", "Suurus"},
    {"Type", "Tüüp"},
    {"Date Modified", "Muudetud"},
    {"Computer", "Arvuti"},
    {"My Computer", "Minu arvuti"},
    {"Folder", "Kataloog"},
    {"File Folder", "Kataloog"},
    {"File", "Fail"},
    {"%1 File", "%1 fail"},
    {"Drive", "Ketas"},
    {"Back", "Tagasi"},
    {"Forward", "Edasi"},
    {"Parent Directory", "Ülemkataloog"},
    {"Create New Folder", "Uus kataloog"},
    {"New Folder", "Uus kataloog"},
    {"List View", "Loend"},
    {"Detail View", "Üksikasjad"},
    {"Show hidden files", "Näidata peidetud faile"},
    {"Recent Places", "Hiljutised kohad"},
    {"%1 already exists.\nDo you want to replace it?", "%1 on olemas.\nKas kirjutame üle?"},
    {"%1\nFile not found.\nPlease verify the correct file name was given.", "%1\nSellist faili ei ole."},
    {"%1\nDirectory not found.\nPlease verify the correct directory name was given.", "%1\nSellist kataloogi ei ole."},
    {"Print", "Trükkida"},
    {"Name:", "Nimi:"},
    {"Properties", "Omadused"},
    {"Location:", "Asukoht:"},
    {"Type:", "Tüüp:"},
    {"Output file:", "Fail:"},
    {"Options >>", "Valikud >>"},
    {"Options <<", "Valikud <<"},
    {"Options", "Valikud"},
    {"Print to File (PDF)", "Trükkida faili (PDF)"},
    {"Print To File ...", "Trükkida faili ..."},
    {"Local file", "Kohalik fail"},
    {"Write PDF file", "PDF-fail"},
    {"Copies", "Koopiad"},
    {"Copies:", "Koopiaid:"},
    {"Print range", "Leheküljed"},
    {"Print all", "Kõik"},
    {"Pages from", "Alates"},
    {"Pages", "Leheküljed"},
    {"to", "kuni"},
    {"Output Settings", "Väljund"},
    {"Collate", "Eksemplaride kaupa"},
    {"Reverse", "Tagurpidi"},
    {"Page Set:", "Valik:"},
    {"All Pages", "Kõik"},
    {"Odd Pages", "Paaritud"},
    {"Even Pages", "Paaris"},
    {"Color Mode", "Värvid"},
    {"Color", "Värviline"},
    {"Grayscale", "Halltoonid"},
    {"Duplex Printing", "Kahepoolne"},
    {"None", "Ei"},
    {"Long side", "Pikk serv"},
    {"Short side", "Lühike serv"},
    {"%1 already exists.\nDo you want to overwrite it?", "%1 on olemas.\nKas kirjutame üle?"},
    // The printer's properties.
    {"Printer Properties", "Printeri omadused"},
    {"Page", "Lehekülg"},
    {"Job Options", "Töö valikud"},
    {"Advanced", "Täpsemalt"},
    {"Millimeters (mm)", "Millimeetrid (mm)"},
    {"Points (pt)", "Punktid (pt)"},
    {"Inches (in)", "Tollid (in)"},
    {"Paper", "Paber"},
    {"Page size:", "Lehe suurus:"},
    {"Custom", "Muu"},
    {"Width:", "Laius:"},
    {"Height:", "Kõrgus:"},
    {"Paper source:", "Paberi allikas:"},
    {"Orientation", "Suund"},
    {"Portrait", "Püstine"},
    {"Landscape", "Rõhtne"},
    {"Reverse portrait", "Ümberpööratud püstine"},
    {"Reverse landscape", "Ümberpööratud rõhtne"},
    {"Margins", "Veerised"},
    {"Page Layout", "Lehe paigutus"},
    {"Pages per sheet:", "Lehekülgi lehel:"},
    {"Page order:", "Lehekülgede järjekord:"},
    {"Left to Right, Top to Bottom", "Vasakult paremale, ülalt alla"},
    {"Left to Right, Bottom to Top", "Vasakult paremale, alt üles"},
    {"Right to Left, Top to Bottom", "Paremalt vasakule, ülalt alla"},
    {"Right to Left, Bottom to Top", "Paremalt vasakule, alt üles"},
    {"Top to Bottom, Left to Right", "Ülalt alla, vasakult paremale"},
    {"Top to Bottom, Right to Left", "Ülalt alla, paremalt vasakule"},
    {"Bottom to Top, Left to Right", "Alt üles, vasakult paremale"},
    {"Bottom to Top, Right to Left", "Alt üles, paremalt vasakule"},
    {"Job Control", "Töö juhtimine"},
    {"Scheduled printing:", "Trükkimise aeg:"},
    {"Billing information:", "Arveldusandmed:"},
    {"Job priority:", "Töö tähtsus:"},
    {"Banner Pages", "Tiitellehed"},
    {"Start:", "Algus:"},
    {"End:", "Lõpp:"},
    {"Print Immediately", "Kohe"},
    {"Hold Indefinitely", "Ootele"},
    {"Day (06:00 to 17:59)", "Päeval (06.00–17.59)"},
    {"Night (18:00 to 05:59)", "Öösel (18.00–05.59)"},
    {"Second Shift (16:00 to 23:59)", "Teises vahetuses (16.00–23.59)"},
    {"Third Shift (00:00 to 07:59)", "Kolmandas vahetuses (00.00–07.59)"},
    {"Weekend (Saturday to Sunday)", "Nädalavahetusel"},
    {"Specific Time", "Kindlal ajal"},
    {"Standard", "Tavaline"},
    {"Unclassified", "Salastamata"},
    {"Confidential", "Konfidentsiaalne"},
    {"Classified", "Salastatud"},
    {"Secret", "Salajane"},
    {"Top Secret", "Täiesti salajane"},
    // The menu of the right mouse button in a field.
    {"Undo", "Võta tagasi"},
    {"Redo", "Tee uuesti"},
    {"Cut", "Lõika"},
    {"Copy", "Kopeeri"},
    {"Paste", "Kleebi"},
    {"Select All", "Vali kõik"},
};

// Answers from the table in memory instead of a loaded translation file, so there is no file to
// deliver or to find at the start.
class Translator : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The base class goes by the loaded file and would call this translator empty.
    // `installTranslator` reports failure for an empty one and does not tell the application that
    // its language has changed.
    bool isEmpty() const override { return false; }
    // "&Print" is looked up as "Print" and gives "Trükkida"; the underlined shortcut letter is
    // lost with the "&". A null string, for a key name or a text not in the table, makes Qt go on
    // to the next translator and at last to the source text. Without the test of the context, the
    // Delete key would be shown as "Kustutada", since "Delete" is also the name of a button.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Key names stay as they are printed on the keyboard.
        return qstrcmp(context, "QShortcut") == 0 ? QString() : texts.value(QString(source).remove(u'&'));
    }
};

} // namespace

// Belongs at the start, after the application object is made and before the first window. A second
// call would add a second translator.
void installEstonian()
{
    // Applies to `QLocale` objects made by default from here on, and so to how they write dates
    // and numbers; those made earlier keep their locale.
    QLocale::setDefault({QLocale::Estonian, QLocale::Estonia});
    // `installTranslator` does not take ownership. The application as parent keeps the translator
    // alive as long as texts can be asked for, and deletes it in the end.
    QCoreApplication::installTranslator(new Translator(QCoreApplication::instance()));
}

} // namespace tolvik::widgets
