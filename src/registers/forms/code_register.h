#pragma once

#include "registers/codes.h"
#include "registers/layouts/register.h"
#include "widgets/list.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::registers {

inline QString areYouSure(const QString& what, const QString& name)
{
    return "Kas olete täiesti kindel, et soovite " + what + " \"" + name.trimmed() + "\" kustutada?";
}

/// For the questions whose text tells the user to press "YES".
inline bool askYesNo(const QString& text)
{
    return widgets::showMessage({"Küsimus", text, {"&Yes", "&No"}, widgets::Mark::Warning}) == 1;
}

/// Ctrl+T of a register: refuses while the row is in use, else asks and deletes.
template <class Row>
void deleteUnused(Company& company, const Row& row, const QString& question,
                  bool (*ask)(const QString&) = widgets::kusimus)
{
    QString refusal = deletionRefusal(company, row);
    if (refusal.isEmpty() && ask(question)) {
        const Guard banner = company.user().busy("Kustutamine ... ");
        // Another copy may have taken it into use while the question stood.
        refusal = deleteIfUnused(company, row);
    }
    if (!refusal.isEmpty())
        widgets::teade2(refusal);
}

/// The card of a register row whose code the program hands out: the next free number of `digits` digits, which the
/// save takes. When none is left it says `usedUp`, before the card opens or when another copy took the last one
/// meanwhile. `fields` lays out the card; `canSave`, when given, may keep it open. Returns the row as stored.
template <class Row>
std::optional<Row> editNumbered(Company& company, const Row& opened, int Row::*code, int digits, const QString& title,
                                const QString& usedUp,
                                const std::type_identity_t<std::function<void(widgets::Card&, Row&)>>& fields,
                                const std::type_identity_t<std::function<bool(const Row&)>>& canSave = {})
{
    if (opened.recno == 0 && gen_nkd(company.table<Row>(), code, digits) == 0) {
        widgets::teade(usedUp);
        return std::nullopt;
    }
    Row row = opened;
    std::optional<Row> stored;
    widgets::Card card(title);
    fields(card, row);
    card.onSave([&] {
        if (canSave && !canSave(row))
            return false;
        const Stored<Row> saved = saveNumbered(company, row, opened, code, digits);
        if (saved.refusal) {
            widgets::teade(saved.refusal.text);
            return false;
        }
        stored = saved.row;
        return true;
    });
    if (card.run() && !stored)
        widgets::teade(usedUp);
    return stored;
}

/// Gives a list of stored rows its Ctrl+N and F8. `card` edits a row and returns it as stored, or nothing. While the
/// card is open the list's toolbar is hidden, unless it `keepsToolbar`.
template <class Row, class Card>
void editWith(widgets::List<Row>& list, Card card, const QString& emptyNotice, bool keepsToolbar = false)
{
    const auto edit = [&list, card, keepsToolbar](const Row& row) {
        const Guard toolbar = keepsToolbar ? Guard() : list.showOnly({});
        if (const auto stored = card(row))
            list.select(*stored);
    };
    list.onAdd([edit] { edit(Row()); });
    list.onEdit(edit, [emptyNotice] { widgets::teade(emptyNotice); });
}

/// A register of codes and names: its list, its card and its printout.
template <class Row, class Code>
struct CodeRegister {
    QString title;
    QString cardTitle;
    /// None for a register that is not printed.
    QString layout;
    Code Row::*code;
    QString codeHeading;
    int codeWidth;
    QString Row::*name;
    int nameWidth;
    bool inStoredOrder = false;
    /// Followed by the places where the old code is used, which keep it from being changed.
    QString inUseNotice;
    QString duplicateNotice;
    QString emptyNotice;
    std::function<QString(const Row&)> deleteQuestion;
    /// Further fields of the card.
    std::function<void(widgets::Card&, Row&)> moreFields;

    void run(Company& company) const
    {
        const auto table = company.table<Row>();
        const Guard opened = table.open();
        widgets::List<Row> list(title, [&] { return inStoredOrder ? table.all() : table.all(code); });
        list.column(codeHeading, code);
        list.column("Nimetus", name);
        editWith(
            list, [&](const Row& row) { return edit(company, row); }, emptyNotice);
        list.onDelete([&](const Row& row) { deleteUnused(company, row, deleteQuestion(row)); });
        if (!layout.isEmpty())
            list.onPrint([&] { widgets::trykk(company, title, printout(company, list.rows())); });
        list.run();
    }

    std::optional<Row> edit(Company& company, const Row& opened) const
    {
        Row row = opened;
        std::optional<Row> stored;
        widgets::Card card(cardTitle);
        codeField(card, row.*code).onLeave([&] { return checkCode(company, row, opened); });
        card.text("Nimetus:", row.*name, nameWidth);
        if (moreFields)
            moreFields(card, row);
        card.saveWhen([&] { return !Value(row.*code).isEmpty(); });
        card.onSave([&] {
            row.*name = trimLeft(row.*name);
            stored = saveCoded(company, row, opened, code);
            if (!stored)
                company.user().notify(duplicateNotice);
            return stored.has_value();
        });
        card.run();
        return stored;
    }

    widgets::Field& codeField(widgets::Card& card, Code& value) const
    {
        if constexpr (std::same_as<Code, QString>)
            return card.text("Kood:", value, codeWidth).upperCase();
        else
            return card.integer("Kood:", value, codeWidth).blankZero();
    }

    widgets::Leave checkCode(Company& company, Row& row, const Row& opened) const
    {
        row.*code = Value(Value(row.*code).as<QString>().trimmed()).template as<Code>();
        if (Value(row.*code).isEmpty() || row.*code == opened.*code)
            return widgets::Leave::Allow;
        if (const QString places = whereUsed(company, opened); !places.isEmpty())
            widgets::messageBox(inUseNotice + places);
        else if (isCodeTaken(company, row, code))
            company.user().notify(duplicateNotice);
        else
            return widgets::Leave::Allow;
        row.*code = opened.*code;
        return widgets::Leave::Stay;
    }

    printing::Report printout(Company& company, const std::vector<Row>& rows) const
    {
        printing::Table<Row> table;
        table.column(codeHeading, code);
        table.column("Nimetus", name);
        return registerLayout(company, layout, title, table, rows);
    }
};

} // namespace tolvik::registers
