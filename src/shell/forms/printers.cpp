/*
 * Lists the character printers and edits one on a card. Control codes are stored as characters but
 * typed as decimal numbers, so the card turns them into text when it opens and back when a field
 * is left. The table belongs to the installation, so the companies in it share one list.
 */
#include "shell/forms/programs.h"
#include "widgets/list.h"

namespace tolvik::shell {
namespace {

using namespace widgets;

constexpr int codesInARow = 30;

/// "27 77" for the two characters with these codes.
QString codesOf(const QString& characters)
{
    QStringList codes;
    // The cast matters where char is signed: é is 233 in this code page and would otherwise come
    // out as -23.
    for (const char byte : CodePage::windows1252().encode(characters))
        codes << QString::number(static_cast<uchar>(byte));
    return codes.join(u' ');
}

// Gives nothing if a part is no number, is above 255 or would be the 31st. Blank text is valid and
// gives an empty string, which is how codes are cleared.
std::optional<QString> charactersOf(const QString& codes)
{
    QByteArray bytes;
    for (const QString& code : codes.split(u' ', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        // The conversion has to stand first, since it sets the flag that the second test reads.
        if (code.toUInt(&isNumber) > 255 || !isNumber || bytes.size() == codesInARow)
            return std::nullopt;
        bytes += static_cast<char>(code.toUInt());
    }
    return CodePage::windows1252().decode(bytes);
}

void pedit(const storage::Table<Printers>& table, const Printers& opened)
{
    const std::pair<const char*, QString Printers::*> pitches[]{{"10 märki tollis:", &Printers::p_pica},
                                                                {"12 märki tollis:", &Printers::p_elite},
                                                                {"17 märki tollis:", &Printers::p_condens},
                                                                {"20 märki tollis:", &Printers::p_el_cond},
                                                                {"Kirjakvaliteet:", &Printers::p_nlq}};
    Printers row = opened;
    Card card("Printer");
    card.text("Printeri nimetus", row.nimetus, 40);
    const std::vector<QString> ports{"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
    card.choice("Port", row.p_port, choicesOf(ports, std::identity(), std::identity())).required();
    card.note("Juhtkoodid: kuni 30 arvu 0 kuni 255, tühikutega eraldatult");
    // Holds the typed text while the card runs. References into a map stay valid as more entries
    // are added, which the field functions below depend on.
    std::map<const char*, QString> typed;
    for (const auto& pitch : pitches) {
        QString& codes = typed[pitch.first] = codesOf(row.*pitch.second);
        // Up to three digits and a blank for each code make 120 characters. Text that cannot be
        // read keeps the focus in the field and the former codes in the row.
        card.text(pitch.first, codes, 4 * codesInARow).onLeave([&] {
            const auto characters = charactersOf(codes);
            row.*pitch.second = characters.value_or(row.*pitch.second);
            return characters ? Leave::Allow : Leave::Stay;
        });
    }
    card.saveWhen([&] { return !isBlank(row.nimetus); });
    card.onSave([&] { table.save(row, opened); });
    card.run();
}

} // namespace

void prinpara(Company& company)
{
    const auto table = company.installation().table<Printers>();
    table.create();
    List<Printers> list("Printerid", [&] { return table.all(); });
    list.column("Printeri nimetus", &Printers::nimetus).width(30);
    list.column("Port", &Printers::p_port);
    // A new printer starts with a port already chosen, as the card requires one.
    list.onAdd([&] { pedit(table, {.p_port = "LPT1"}); });
    list.onEdit([&](const Printers& row) { pedit(table, row); });
    list.run();
}

} // namespace tolvik::shell
