/*
 * Lets the user keep the register of accounts (`Konto`) and pick one of the bank accounts
 * (`Pkontod`). `kontpara` borrows only the card of a `CodeRegister` and builds its own list, since
 * a deleted account has to stay visible there for a while. `pkonto` answers with an account's id,
 * and its buttons open `uuskonto`, whose card can in turn open `uuspank` and `uusomanik`. After
 * each of these the caller reads its rows again, because lists and choices are copies of the
 * tables.
 */
#include "registers/bank_accounts.h"
#include "registers/forms/choices.h"
#include "registers/forms/code_register.h"
#include "registers/forms/programs.h"

namespace tolvik::registers {
namespace {

using namespace widgets;

// The bank is stored after the card has returned, so a duplicate is reported when the entry can no
// longer be corrected on it.
void uuspank(Company& company)
{
    Pangad bank;
    Card card("Pank");
    card.integer("kood", bank.kood, 3);
    card.text("pank", bank.nimetus, 30);
    if (card.run() && !addBank(company, bank))
        company.user().notify("Selline pank on juba olemas");
}

void uusomanik(Company& company)
{
    Pomanik owner;
    Card card("Konto omanik");
    card.text("Omanik", owner.nimi, 64);
    if (card.run() && !addOwner(company, owner))
        company.user().notify("Selline omanik on juba olemas");
}

// An `id` of 0 means a new account. `opened` stays as it was read while the card writes into
// `account`, so that `saveAccount` can compare the two.
void uuskonto(Company& company, int id)
{
    const Pkontod opened = id == 0 ? Pkontod() : company.table<Pkontod>().lookUp(&Pkontod::id, id);
    Pkontod account = opened;
    const auto owners = [&] {
        return choicesOf(company.table<Pomanik>().all([](const Pomanik& row) { return Alphabetical(row.nimi); }),
                         &Pomanik::id, &Pomanik::nimi);
    };
    Card card("Arveldusarve");
    Panel& bankRow = card.row();
    Field& bank = bankRow.choice("pank", account.pank, bankChoices(company));
    bankRow.button("Uus", [&] {
        uuspank(company);
        bank.choices(bankChoices(company));
    });
    card.integer("number", account.number, 16).blankZero();
    Panel& ownerRow = card.row();
    Field& owner = ownerRow.choice("omanik", account.omanik, owners());
    ownerRow.button("Uus", [&] {
        uusomanik(company);
        owner.choices(owners());
    });
    card.saveWhen([&] { return account.pank != 0 && account.number != 0 && account.omanik != 0; });
    card.onSave([&] {
        if (!saveAccount(company, account, opened))
            company.user().notify("Selline konto on juba olemas");
    });
    card.run();
}

// The clicked column fills one half of the key and leaves the other equal for all rows, so one
// sort serves texts and numbers: column 3 gives (owner, 0), column 1 gives ("", bank code). The
// numbers follow the order in which `pkonto` adds its columns.
std::vector<BankAccount> sortedAccounts(Company& company, int column)
{
    return sortedBy(bankAccounts(company), [&](const BankAccount& account) {
        return std::pair(Alphabetical(column == 0   ? account.bank
                                      : column == 3 ? account.owner
                                                    : ""),
                         column == 1   ? account.bankCode
                         : column == 2 ? account.number
                                       : 0);
    });
}

// Only `edit()` may be used on this register. The fields that `run()` and `printout()` read, such
// as the headings and `deleteQuestion`, are left empty, and calling an empty `std::function`
// throws.
CodeRegister<Konto, QString> accountRegister(Company& company)
{
    return {
        .cardTitle = "Konto",
        .code = &Konto::konto,
        .codeWidth = 12,
        .name = &Konto::nimi,
        .nameWidth = 40,
        .inUseNotice = "Kontonumbrit ei saa muuta, kuna ta on kasutusel ",
        .duplicateNotice = "Niisugune konto on juba olemas!",
        .moreFields =
            [&company](Card& card, Konto& row) {
                const Choices all = accountChoices(company);
                codeWithName(card, "Sotsiaalmaksu konto:", row.sotskonto, all);
                codeWithName(card, "Puhkusereservi konto:", row.prkonto, all);
                codeWithName(card, "Puhkusereservi sotsiaalmaksu konto:", row.prskonto, all);
                codeWithName(card, "Tööandja töötuskindl. kulu konto:", row.ttkkk, all);
                codeWithName(card, "Puhkusereservi tööandja tööt.kindl.kulu", row.prttkkk, all);
            },
    };
}

/// Ctrl+T deletes the account in view, or takes back the deletion of the one that is still in view.
void deleteOrTakeBack(Company& company, List<Konto>& list, std::optional<Konto>& justDeleted)
{
    const auto table = company.table<Konto>();
    // The reset must come before the reload: the list's query adds `justDeleted` for as long as it
    // is set.
    list.grid().onMove([&] {
        if (justDeleted.has_value()) {
            justDeleted.reset();
            list.reload();
        }
    });
    // The user may have said no, or the deletion may have been refused, so the table is asked
    // whether the account is really gone. `table` is captured by copy because it is a local that
    // ends before any key is pressed; the other captures refer to objects of `kontpara`, which
    // live until its list closes.
    const Action deleteCurrent = list.withCurrent([&, table](const Konto& row) {
        deleteUnused(company, row, "Kui olete täiesti kindel, et soovite konto kustutada siis vajutage YES ", askYesNo);
        if (!table.contains(&Konto::konto, row.konto))
            justDeleted = row;
    });
    list.onQuickKey(QuickKey::Delete, [&, table, deleteCurrent] {
        // Emptying `justDeleted` first means that a recalled row comes from the table alone and is
        // not listed twice. The recall needs the cursor on the deleted row, matched by `recno`,
        // and no stored account with its code by now. In any other case the key is an ordinary
        // deletion.
        const auto row = std::exchange(justDeleted, {});
        const Konto* current = list.grid().current();
        if (!row || current == nullptr || current->recno != row->recno || table.contains(&Konto::konto, row->konto))
            return deleteCurrent();
        table.recall(*row);
        list.select(*row);
    });
}

} // namespace

void kontpara(Company& company)
{
    const CodeRegister<Konto, QString> accounts = accountRegister(company);
    const auto addColumns = [](auto& table) {
        table.column("Konto", &Konto::konto);
        table.column("Nimetus", &Konto::nimi);
        table.column("Sotsm.konto", &Konto::sotskonto);
        table.column("Puhk.res.konto", &Konto::prkonto);
        table.column("P.r.s.m.konto", &Konto::prskonto);
    };
    const auto table = company.table<Konto>();
    const Guard opened = table.open();
    // A deleted account stays in view until the user moves on, and Ctrl+T on it takes the deletion back.
    std::optional<Konto> justDeleted;
    List<Konto> list("Kontod", [&] {
        std::vector<Konto> rows = table.all();
        if (justDeleted)
            rows.push_back(*justDeleted);
        // Sorting after the deleted row is added keeps it in its old place among its neighbours.
        return sortedBy(std::move(rows), &Konto::konto);
    });
    addColumns(list);
    deleteOrTakeBack(company, list, justDeleted);
    editWith(
        list,
        [&](const Konto& row) {
            // The row in view is no longer in the table, so no card opens for it. Ctrl+N passes an
            // empty row with `recno` 0 and goes on.
            if (justDeleted && justDeleted->recno == row.recno)
                return std::optional<Konto>();
            // Another card ends the chance to take the deletion back, as it may give the freed
            // code to a new account.
            justDeleted.reset();
            return accounts.edit(company, row);
        },
        "Teil pole veel ühtegi kontot.\nUue konto saate lisada klahviga Ctrl-N.");
    list.onPrint([&] {
        printing::Table<Konto> printed;
        addColumns(printed);
        // From the register, which no longer holds an account that is deleted but still in view.
        trykk(company, "Kontod",
              registerLayout(company, "KONTO", "Kontod", printed, sortedBy(table.all(), &Konto::konto)));
    });
    list.run();
}

// Returns the caller's own `chosen` unless `answer` has run; 0 stands for no account.
int pkonto(Company& company, int chosen)
{
    int order = 0;
    std::vector<BankAccount> accounts;
    Window window("Arvelduskonto valik");
    auto& grid = window.grid(accounts);
    grid.column("Pank", &BankAccount::bank);
    grid.column("Kood", &BankAccount::bankCode);
    grid.column("Konto", &BankAccount::number).width(16);
    grid.column("Omanik", &BankAccount::owner);
    // On an empty list this is 0, which `uuskonto` takes for a new account, so "Parandada" then
    // opens an empty card.
    const auto current = [&] { return grid.current() ? grid.current()->id : 0; };
    // Keeps the cursor on the same account when the order changes. An id that is not in the list,
    // such as 0, puts it on the first row.
    const auto show = [&](int column, int id) {
        accounts = sortedAccounts(company, order = column);
        if (!grid.select([&](const BankAccount& account) { return account.id == id; }))
            grid.setCurrentIndex(0);
    };
    const auto answer = [&](int id) {
        chosen = id;
        window.accept();
    };
    show(0, chosen);
    grid.onHeadingClick(order, [&](int column) { show(column, current()); });
    grid.onActivate([&](BankAccount& account) { answer(account.id); });
    window.footerButton("&Valida", [&] { answer(current()); }).tip("Valida see arve");
    window.footerButton("&Uus konto", [&] { uuskonto(company, 0), show(0, 0); }).tip("Lisada uus arve");
    window.footerButton("&Parandada", [&] { uuskonto(company, current()), show(0, 0); }).tip("Parandada arve andmeid");
    window
        .footerButton("Ku&stutada",
                      [&] {
                          // Nothing is deleted when the list is empty or the account has gone from
                          // the table meanwhile; the list is read again either way.
                          if (const auto account = current() != 0
                                                       ? company.table<Pkontod>().find(&Pkontod::id, current())
                                                       : std::nullopt)
                              deleteUnused(company, *account, "Kas kustutame kontot?");
                          show(0, 0);
                      })
        .tip("Kustutada arve");
    window.footerButton("&Tühistada", [&] { answer(0); });
    window.closeButton("&Katkestada");
    window.onCloseBox([&] { answer(0); });
    window.run();
    return chosen;
}

} // namespace tolvik::registers
