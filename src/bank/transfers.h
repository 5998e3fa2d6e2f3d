#pragma once

#include "bank/accrual_orders.h"
#include "bank/output.h"
#include "company/company.h"
#include "records/accrual.h"
#include "records/bank.h"
#include "records/persons.h"
#include "registers/bank_accounts.h"
#include "registers/recipients.h"

namespace tolvik::bank {

// What an accrual-model month sends to bank accounts.

/// Why nothing can be transferred yet: somebody who is paid through a bank has not been calculated. Else no text.
QString transfersRefusal(Company& company);

/// The deductions, other than 0, that are in force in the active month and that these calculations withheld: those
/// of a net of 0 or above, which are passed on. With `shortOfPay`, those of a net below zero instead, which no file
/// sends, as the pay did not cover them.
std::vector<Kinnip> withheldDeductions(Company& company, const std::vector<Tariif>& calculations,
                                       bool shortOfPay = false);
/// Those of a net below zero, for the closing notice: each recipient, with the debtor, and the amount; to a bank if
/// one is given.
std::vector<LeftOut> deductionsLeftOut(Company& company, const std::vector<Tariif>& calculations,
                                       std::optional<int> bank = std::nullopt);
/// What a recipient gets of a deduction of the active accrual-model month: what was withheld, less the income tax that
/// the calculation withheld from it for the recipient.
Number passedOn(Company& company, const Kinnip& deduction);

/// A pay whose type pays it from an account of its own, apart from the wage: the pay less its share of the income
/// tax, to the account that takes the person's net.
struct SeparatePay {
    int ik = 0;
    QString type;
    registers::BankAccount payer;
    registers::BankAccount payee;
    Number amount;
};

/// For those whose net goes to a bank; a pay goes apart only when both accounts are known, else it stays in the wage.
std::vector<SeparatePay> separatePays(Company& company);
/// By person, the whole net that goes to a bank, which the month's orders and the wage transfer sheets send.
std::map<int, Number> netsToBank(Company& company);
/// The persons whose wage of the month the cash sheet has paid: the bank files and transfers pay neither it nor their
/// interim payouts, which were paid in cash too.
std::set<int> paidInCash(Company& company);

struct TransferChoice {
    bool deductions = true;
    bool interimPayouts = true;
    bool wages = true;
    /// Absent for all banks.
    std::optional<int> bank;
};

/// The transfers out of these persons' pay, to the accounts of the personnel records; by bank and account holder.
std::vector<Ykandele> transfers(Company& company, const std::vector<Tariif>& calculations,
                                const TransferChoice& choice);
/// The interim payouts, above 0, that `transfers` pays.
std::vector<Avanss> transferredPayouts(Company& company, const std::vector<Tariif>& calculations,
                                       const TransferChoice& choice);
/// What `transfers` pays that a second file could pay again: those interim payouts, and the wages and deductions
/// above 0.
Carried transferred(Company& company, const std::vector<Tariif>& calculations, const TransferChoice& choice);
/// The same to the accounts that persons and deductions name in the register of bank accounts.
std::vector<Ykandele> transfersByAccount(Company& company, const std::vector<Tariif>& calculations,
                                         const TransferChoice& choice);

/// What the wage transfer file of Eesti Ühispank says about the payment.
struct TransferPayment {
    QDate date;
    QString file;
    qint64 documentNumber = 0;
    QString bankCode;
    QString account;
};

/// For today, from the company's account if that is in Ühispank.
TransferPayment newTransferPayment(Company& company);
QByteArray transferFile(const TransferPayment& payment, const Firma& payer, const std::vector<Ykandele>& transfers);
/// With the file, the payment's bank code and account become the company's and what it carried is marked as sent,
/// after asking when an earlier file carried some of it. A transfer of 0 or below is left out.
Outcome writeTransfers(Company& company, const TransferPayment& payment, const std::vector<Ykandele>& transfers,
                       const Carried& carried = {});

} // namespace tolvik::bank
