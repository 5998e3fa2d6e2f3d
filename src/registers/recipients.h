#pragma once

#include "base/refusal.h"
#include "company/company.h"
#include "records/accrual.h"
#include "records/codes.h"
#include "records/months.h"
#include "records/persons.h"

namespace tolvik::registers {

// Who receives a deduction. The number in `kinnip.kellele` is a person's or a payee's of the register `kellele`,
// whose numbers come from the same range; a person takes it only when marked as one who receives deductions, so
// that a newcomer who got a payee's number is never paid the payee's money.

struct Recipient {
    enum class Kind { None, Person, Payee };

    Kind kind = Kind::None;
    int number = 0;
    /// For lists and notices.
    QString name;
    /// The account's holder, as the bank is told.
    QString holder;
    int bank = 0;
    /// 0 when there is none, or when the payee's account is not a number.
    qint64 account = 0;
    /// Bears the income tax on what was withheld before tax.
    bool taxed = false;
    QString address;

    explicit operator bool() const { return kind != Kind::None; }
    bool isPerson() const { return kind == Kind::Person; }
    bool hasAccount() const { return account != 0 && bank != 0; }
};

/// Every recipient, for a run that looks many of them up.
class Recipients {
public:
    explicit Recipients(Company& company);

    /// Marked persons first, then payees; a person who is not marked still takes a number that no payee has, as
    /// older deductions name such persons. None for 0 or a number that nobody has.
    Recipient operator[](int number) const;
    Recipient of(const Kinnip& deduction) const { return (*this)[deduction.kellele]; }
    /// The person as paid their own money, to the account of the personnel record.
    Recipient person(int ik) const;

private:
    std::map<int, Ik> persons_;
    std::map<int, Kaader> details_;
    std::map<int, Kellele> payees_;
};

/// The same for one number.
Recipient recipientOf(Company& company, int number);
/// The income tax that the recipient bears of an amount withheld for them before tax, by the scale of the month in
/// which it is paid; none for a recipient who is not taxed or a deduction withheld after tax. An amount given back
/// takes its tax back.
Number taxBorneBy(const Recipient& recipient, const Kinnip& deduction, const Tulumax& scale, const Number& amount);
/// Whether a bank file of the active accrual-model month has passed the deduction on to its recipient.
bool isPassedOnByBank(Company& company, const Kinnip& deduction);
/// Why the rule of tax of the recipient of this kind and number cannot change: a bank file of the active accrual-model
/// month has sent them what was withheld before tax, net of their tax or whole. No text when it can, or when the
/// number's deductions go to the other kind.
Refusal taxChangeRefusal(Company& company, Recipient::Kind kind, int number);
/// The deductions of others whose recipient is this person.
std::vector<Kinnip> deductionsOwedTo(Company& company, int ik);

} // namespace tolvik::registers
