#pragma once

#include "company/company.h"
#include "records/codes.h"

namespace tolvik::registers {

/// A bank account with its bank and its owner.
struct BankAccount {
    int id = 0;
    QString bank;
    int bankCode = 0;
    qint64 number = 0;
    QString owner;
    QString ownerCode;
};

/// The accounts whose bank and owner exist, in stored order.
std::vector<BankAccount> bankAccounts(Company& company);
/// Blank when there is no such account.
BankAccount bankAccount(Company& company, int id);

// Each of these stores nothing, and returns false, when the register already has such a row.
bool addAccount(Company& company, const Pkontod& account);
/// Stores a new or a changed account, unless another one has the same bank and number.
bool saveAccount(Company& company, const Pkontod& edited, const Pkontod& opened);
bool addBank(Company& company, const Pangad& bank);
bool addOwner(Company& company, const Pomanik& owner);

} // namespace tolvik::registers
