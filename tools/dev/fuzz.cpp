/*
 * Feeds damaged files and odd texts to the program's readers for a given number of seconds.
 * storageReaders and companyReaders prepare intact samples once and wrap each reader in a function
 * that spoils a copy on every call. runFuzz calls these in turn with one random generator, so the
 * seed decides the series of inputs. Two checks go beyond reading: writeXml parses the XML that
 * was produced, and unpackInside looks at where files landed.
 */
#include "bank/xml_export.h"
#include "base/code_page.h"
#include "company/posting_accounts.h"
#include "company/settings.h"
#include "dev/commands.h"
#include "records/program.h"
#include "sample/sample.h"
#include "storage/table.h"
#include "storage/zip.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <iostream>
#include <random>

namespace tolvik::tools {
namespace {

// Makes one to four random changes to its own copy of the bytes. The loop also stops once nothing
// is left, because a position is drawn modulo the size and an empty array would mean division by
// zero.
QByteArray damaged(QByteArray bytes, std::mt19937& random)
{
    for (unsigned changes = 1 + random() % 4; changes > 0 && !bytes.isEmpty(); --changes) {
        const auto at = static_cast<qsizetype>(random() % bytes.size());
        // One change in eight cuts the file, one in eight inserts bytes, and the other six
        // overwrite a single byte.
        switch (random() % 8) {
        case 0:
            bytes.truncate(at);
            break;
        case 1:
            // Repeats up to 39 of the file's own bytes, taken from halfway to the position: at 100
            // the copy starts from byte 50. Everything behind it shifts, so offsets and lengths
            // stored in the file stop matching.
            bytes.insert(at, bytes.mid(at / 2, random() % 40));
            break;
        default:
            // One time in three the byte becomes 0xff, the largest value, which drives lengths and
            // counts to extremes; otherwise it is random.
            bytes[at] = static_cast<char>(random() % 3 == 0 ? 0xff : random());
        }
    }
    return bytes;
}

// Reads every value of every live record and writes it to a copy, then appends the records once
// more and packs. A table that was accepted despite its damage must thus survive writing too. The
// records are listed from the original, which does not change meanwhile.
void readWhole(const storage::Dbf& table)
{
    storage::Dbf copy = table;
    for (const int recno : table.liveRecords())
        for (int column = 0; column < std::ssize(table.columns()); ++column)
            copy.setValue(recno, column, table.value(recno, column));
    copy.appendFrom(table, table.liveRecords());
    copy.pack();
}

/// The shipped template of the mass-payment file.
const std::vector<Mkorxmls> paymentTemplate{
    {.xvali = "dokumendi_number", .dvali = "mdoknr", .incl = true},
    {.xvali = "kuupaev", .dvali = "xmlkuup", .incl = true},
    {.grupp = "maksja", .xvali = "nimi", .dvali = "firma_nimi", .incl = true},
    {.grupp = "maksja", .xvali = "registrikood", .dvali = "firma_regn", .incl = true},
    {.xvali = "valuuta", .dvali = "\"EEK\"", .incl = true},
    {.xvali = "kogusumma", .dvali = "doksum", .incl = true},
    {.grupp = "massmakse_rida", .xvali = "number", .dvali = "m_korr.number", .incl = true},
    {.grupp = "massmakse_rida", .xvali = "saaja_nimi", .dvali = "m_korr.saajanimi", .incl = true},
    {.grupp = "massmakse_rida", .xvali = "summa", .dvali = "m_korr.summa", .incl = true},
    {.grupp = "massmakse_rida", .xvali = "selgitus", .dvali = "m_korr.tekst2", .incl = true},
    {.grupp = "massmakse_rida", .xvali = "kuupaev", .dvali = "m_korr.kuupaev", .incl = true},
};

/// What a user might type into the template, fitting and not.
const QStringList templateWords{"",
                                "maksja",
                                "massmakse_rida",
                                "nimi",
                                "m_korr.summa",
                                "m_korr.",
                                "m_korr.puudu",
                                "firma_nimi",
                                "doksum",
                                "kuupv",
                                "\"EEK\"",
                                "'a\"b'",
                                "\"a'b\"",
                                "\"<&>\"",
                                "12.5",
                                "-0,5",
                                ".T.",
                                ".f.",
                                "a<b",
                                "a&b",
                                "1x",
                                "x y",
                                "õun",
                                "š",
                                "x/>",
                                "\"",
                                "\"\x01\x7f\"",
                                "<!--",
                                "]]>",
                                "m_korr.tehtudrmt"};

// Some values hold quotes, ampersands and angle brackets, which have to be escaped in XML.
const bank::NamedValues namedValues{{"mdoknr", "12 & <3>"},   {"xmlkuup", "20040430"}, {"firma_nimi", "A&B \"Kask\""},
                                    {"firma_regn", 10123456}, {"doksum", -12.5_n},     {"kuupv", QDate(2004, 4, 30)}};

// The texts carry markup, a control character, the end mark of a CDATA section and a bare line
// break, and the numbers include a negative sum.
const std::vector<MKorr> paymentOrders{
    {.number = 1,
     .summa = 1500.5_n,
     .saajanimi = "Tamm & <Poeg>",
     .kuupaev = QDate(2004, 4, 30),
     .tekst2 = "õ\tš\x02€"},
    {.number = 99999999, .summa = -0.01_n, .saajanimi = "]]>\"'", .tekst2 = "\r\n"},
};

/// A line of the template with one of its texts replaced.
Mkorxmls retyped(Mkorxmls line, std::mt19937& random)
{
    // Picks which of the three texts to replace; the rest of the line stays as it was.
    QString& text = *std::array{&line.grupp, &line.xvali, &line.dvali}[random() % 3];
    text = templateWords[random() % templateWords.size()];
    // In one case of four an extra character below U+0180 goes in at any position, the end
    // included. An empty text gives size 0 + 1, so the position is 0.
    if (random() % 4 == 0)
        text.insert(static_cast<qsizetype>(random() % (text.size() + 1)),
                    QChar(static_cast<char16_t>(random() % 0x180)));
    // Seven lines in eight stay included, so most of the altered texts reach the file.
    line.incl = random() % 8 != 0;
    return line;
}

/// Whatever the template says, the file is well-formed XML or nothing.
void writeXml(const std::vector<Mkorxmls>& layout, const std::vector<MKorr>& orders)
{
    // An Error thrown here passes on to runFuzz as a refusal, while malformed output raises a
    // runtime_error, which is not caught there.
    const QByteArray file = bank::xmlFile(layout, namedValues, orders);
    QXmlStreamReader reader(CodePage::windows1252().decode(file));
    // The parser reports a mistake only when it gets to it, so the whole document has to be read
    // before asking for errors.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        throw std::runtime_error("malformed XML (" + reader.errorString().toStdString() + "):\n" + file.toStdString());
}

/// Names that an archive might hold, harmless and not.
const QStringList entryNames{"a.dbf",     "A.DBF",  "b/c.mem",   "b\\c.mem", "../a.dbf",  "..\\a.dbf", ".. /a.dbf",
                             "b/../../a", "/tmp/a", "C:a.dbf",   R"(\\x\a)", "b/./c.dbf", "...",       " ",
                             "b/",        "b",      "b/c.mem/d", "õ/ä.fpt",  "a.dbf ",    "./a",       "b//c"};

/// Unpacks an archive of such names; whether it refuses or not, nothing may land outside its folder.
void unpackInside(const QString& scratch, std::mt19937& random)
{
    // One to four names are drawn independently, so an archive may hold the same name twice.
    std::vector<storage::ZipEntry> entries;
    for (unsigned count = 1 + random() % 4; count > 0; --count)
        entries.push_back({entryNames[random() % entryNames.size()], "x"});
    // The target lies two levels below scratch, so a name that climbs one level, such as
    // "../a.dbf", would land in "inside", where the scan below can see it.
    const QString inside = QDir(scratch).filePath("inside");
    // Cleared before each run, so that files from an earlier archive are not taken for this one's.
    QDir(scratch).removeRecursively();
    QDir().mkpath(inside + "/folder");
    // A refusal is kept until the folders have been scanned, because an archive may be refused
    // after some of its entries were written. Only then is it thrown on, for runFuzz to count.
    std::optional<Error> refusal;
    try {
        storage::ZipArchive(storage::makeZip(entries), "a.zip").unpack(inside + "/folder");
    } catch (const Error& error) {
        refusal = error;
    }
    // Walks everything under scratch, folders included. Only "inside" itself and paths that begin
    // with the target folder are accepted.
    for (QDirIterator entry(scratch, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         entry.hasNext();)
        if (const QString path = entry.next(); path != inside && !path.startsWith(inside + "/folder"))
            throw std::runtime_error("unpacked outside its folder: " + path.toStdString());
    if (refusal)
        throw *refusal;
}

// A named reader with its own counts; the function must take all its randomness from the generator
// it is given, or the seed would not repeat a run.
struct Reader {
    const char* name;
    std::function<void(std::mt19937&)> read;
    qint64 runs = 0;
    qint64 refusals = 0;
};

// The functions hold copies of the samples made here, so they outlive this call and damage from
// one run never carries over to the next.
std::vector<Reader> storageReaders(const QString& scratch)
{
    // One column for each of seven field types, so damage can hit the decoding of any of them.
    storage::Dbf table(
        {{"c", 'C', 5}, {"n", 'N', 8, 2}, {"d", 'D', 8}, {"l", 'L', 1}, {"i", 'I', 4}, {"t", 'T', 8}, {"m", 'M', 4}});
    for (int row = 0; row < 3; ++row)
        table.append({"õun", -12.5_n, QDate(2004, 3, 5), true, row, QDateTime({2004, 3, 5}, {1, 2}), "pikk jutt"});
    storage::SettingsFile settings;
    settings.setArray("a", {{"tekst", 1.5_n}, {true, QDate(2004, 3, 5)}});
    const QByteArray archive = storage::makeZip({{"a.dbf", table.bytes()}, {"b/c.mem", settings.content()}});
    return {
        {"table",
         [table](std::mt19937& random) {
             readWhole({damaged(table.bytes(), random), [&] { return table.memoBytes(); }, "a.dbf"});
         }},
        {"memo",
         [table](std::mt19937& random) {
             // The table itself is intact here. The memo is passed as a function, so the damage is
             // done when the table asks for its memo.
             readWhole({table.bytes(), [&] { return damaged(table.memoBytes(), random); }, "a.dbf"});
         }},
        {"settings file",
         [settings](std::mt19937& random) {
             storage::SettingsFile(damaged(settings.content(), random), "a.mem").array("a");
         }},
        {"archive", [archive](std::mt19937& random) { storage::ZipArchive(damaged(archive, random), "a.zip").test(); }},
        {"archive names", [scratch](std::mt19937& random) { unpackInside(scratch, random); }},
    };
}

/// The readers that give the files their meaning: typed rows, settings groups and the payment template.
std::vector<Reader> companyReaders(const QString& scratch)
{
    // Shared, because the function that uses the folder outlives this call. The folder itself must
    // already exist; runFuzz creates it first.
    auto folder = std::make_shared<storage::Folder>(scratch);
    saveSettings(*folder, Yparms());
    KSeaded().save(*folder);
    // The settings just saved are read back as bytes and serve as the intact samples.
    const QByteArray general = *folder->read(Yparms::file);
    const QByteArray accounts = *folder->read(KSeaded::file);
    const QByteArray layout = storage::dbfOf(paymentTemplate).bytes();
    const QByteArray orders = storage::dbfOf(paymentOrders).bytes();
    const auto noMemo = [] { return QByteArray(); };
    return {
        {"settings groups",
         [=](std::mt19937& random) {
             // One of the two files is damaged in each run. The other is written again intact,
             // since the run before may have left it damaged.
             const bool first = random() % 2 == 0;
             folder->write(Yparms::file, first ? damaged(general, random) : general);
             folder->write(KSeaded::file, first ? accounts : damaged(accounts, random));
             loadSettings<Yparms>(*folder);
             KSeaded::load(*folder);
         }},
        {"template table",
         [=](std::mt19937& random) {
             // Template and orders are both damaged, so their rows may be refused before any XML
             // is written.
             writeXml(storage::rowsOf<Mkorxmls>({damaged(layout, random), noMemo, "mkorxmls.dbf"}),
                      storage::rowsOf<MKorr>({damaged(orders, random), noMemo, "m_korr.dbf"}));
         }},
        {"template texts",
         [](std::mt19937& random) {
             std::vector<Mkorxmls> retypedTemplate = paymentTemplate;
             // One to three lines are retyped in a copy of the template; the same line may be hit
             // more than once. The orders stay intact, so any trouble comes from the texts.
             for (unsigned changes = 1 + random() % 3; changes > 0; --changes) {
                 Mkorxmls& line = retypedTemplate[random() % retypedTemplate.size()];
                 line = retyped(line, random);
             }
             writeXml(retypedTemplate, paymentOrders);
         }},
    };
}

} // namespace

// A reader may refuse with an `Error`; anything else ends the run.
int runFuzz(const QStringList& arguments)
{
    const QTemporaryDir scratch(scratchPattern());
    // Only "settings" has to exist beforehand; unpackInside makes its own folder on every run.
    QDir(scratch.path()).mkdir("settings");
    std::vector<Reader> readers = storageReaders(QDir(scratch.path()).filePath("archives"));
    std::ranges::move(companyReaders(QDir(scratch.path()).filePath("settings")), std::back_inserter(readers));
    std::mt19937 random(arguments.value(1, "1").toUInt());
    qint64 runs = 0;
    for (const QDeadlineTimer end(1000LL * arguments[0].toInt()); !end.hasExpired(); ++runs) {
        // The readers take turns, so their counts differ by at most one: with eight of them, run
        // 10 goes to readers[2].
        Reader& reader = readers[runs % readers.size()];
        ++reader.runs;
        try {
            reader.read(random);
        } catch (const Error&) {
            // A refusal is a proper answer to a damaged file, so it is counted and the run goes
            // on.
            ++reader.refusals;
        }
    }
    for (const Reader& reader : readers)
        std::cout << reader.name << ": " << reader.runs << " damaged, " << reader.refusals << " refused\n";
    std::cout << runs << " damaged files\n";
    return 0;
}

} // namespace tolvik::tools
