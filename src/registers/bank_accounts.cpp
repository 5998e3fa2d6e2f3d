/*
 * Joins bank accounts with their bank and owner, and adds accounts, banks and owners that the
 * registers do not have yet. The functions that store look for an equal row and write within one
 * transaction, so the answer still holds when the row is stored. What counts as equal differs:
 * bank and number for an account, code and name for a bank, the name alone for an owner.
 */
#include "registers/bank_accounts.h"

#include "registers/codes.h"

namespace tolvik::registers {
namespace {

BankAccount joined(const Pkontod& account, const Pangad& bank, const Pomanik& owner)
{
    return {account.id, bank.nimetus, account.pank, account.number, owner.nimi, owner.regnr};
}

} // namespace

std::vector<BankAccount> bankAccounts(Company& company)
{
    // An account without a bank or an owner is left out. One whose bank code stands in two bank
    // rows comes twice, once with each bank's name.
    std::vector<BankAccount> accounts;
    for (const Pkontod& account : company.table<Pkontod>().all())
        for (const Pangad& bank : company.table<Pangad>().where(&Pangad::kood, account.pank))
            if (const auto owner = company.table<Pomanik>().find(&Pomanik::id, account.omanik))
                accounts.push_back(joined(account, bank, *owner));
    return accounts;
}

BankAccount bankAccount(Company& company, int id)
{
    // Takes one row from each register, where the list above may give an account several times or
    // not at all.
    const Pkontod account = company.table<Pkontod>().lookUp(&Pkontod::id, id);
    return joined(account, company.table<Pangad>().lookUp(&Pangad::kood, account.pank),
                  company.table<Pomanik>().lookUp(&Pomanik::id, account.omanik));
}

bool addAccount(Company& company, const Pkontod& account)
{
    return saveAccount(company, account, {});
}

bool saveAccount(Company& company, const Pkontod& edited, const Pkontod& opened)
{
    return company.transact([&] {
        // The settings, persons and deductions that name the account by its id would name the other one's number.
        const bool isNew = std::ranges::none_of(
            company.table<Pkontod>().where(&Pkontod::number, edited.number),
            [&](const Pkontod& other) { return other.pank == edited.pank && other.recno != edited.recno; });
        // An edited row is not compared with itself, so it may keep its bank and number. A new one
        // has recno 0 and is compared with every stored row of that number. The save opens its own
        // transaction inside this one.
        if (isNew)
            saveWithId(company, edited, opened);
        return isNew;
    });
}

bool addBank(Company& company, const Pangad& bank)
{
    return company.transact([&] {
        // A code may come again under another name: with 7 "A" stored, 7 "B" is added and a second
        // 7 "A" is not.
        const bool isNew = std::ranges::count(company.table<Pangad>().where(&Pangad::kood, bank.kood), bank.nimetus,
                                              &Pangad::nimetus) == 0;
        if (isNew)
            company.table<Pangad>().append(bank);
        return isNew;
    });
}

bool addOwner(Company& company, const Pomanik& owner)
{
    return company.transact([&] {
        const bool isNew = !company.table<Pomanik>().contains(&Pomanik::nimi, owner.nimi);
        if (isNew)
            saveWithId(company, owner);
        return isNew;
    });
}

} // namespace tolvik::registers
