/*
 * Decides who is paid under a recipient's number, a person or a payee, and what follows from that
 * for tax and for later edits. Recipients loads its three tables once into maps, so it answers
 * from the state at its construction, while recipientOf queries the tables for a single number.
 * Both end in chosen, so that one order of preference serves them. The active month's bank record
 * then tells whether a deduction has already gone out, which blocks a change of its recipient's
 * tax rule.
 */
#include "registers/recipients.h"

#include "company/income_tax.h"
#include "company/settings.h"

namespace tolvik::registers {
namespace {

Recipient personRecipient(const Ik& person, const Kaader& details)
{
    const QString name = person.fullName().trimmed();
    return {Recipient::Kind::Person,
            person.ik,
            name,
            isBlank(details.pomanik) ? name : details.pomanik.trimmed(),
            details.pank,
            details.pkonto,
            details.kptulum,
            details.kaadress.trimmed()};
}

Recipient payeeRecipient(const Kellele& payee)
{
    // An account that is not a plain positive number becomes 0, which hasAccount reads as none: "
    // 1020 " gives 1020, while "EE10" and "-5" give 0.
    const QString account = payee.arvenr.trimmed();
    bool isNumber = false;
    const qint64 number = account.toLongLong(&isNumber);
    const QString name = payee.nimi.trimmed();
    return {
        Recipient::Kind::Payee, payee.kellele, name, name, payee.pank, isNumber && number > 0 ? number : 0, payee.tulum,
        payee.aadress.trimmed()};
}

Recipient chosen(int number, const std::optional<Ik>& person, const Kaader& details,
                 const std::optional<Kellele>& payee)
{
    if (number == 0)
        return {};
    // If person 7 and payee 7 both exist, the mark saab_kp gives the money to the person and its
    // absence gives it to the payee. Moving the unmarked person up would cut off that payee.
    if (person && details.saab_kp)
        return personRecipient(*person, details);
    if (payee)
        return payeeRecipient(*payee);
    if (person)
        return personRecipient(*person, details);
    return {Recipient::Kind::None, number};
}

template <class Row>
std::optional<Row> found(const std::map<int, Row>& rows, int number)
{
    // A missing row must stay distinct from a blank one, as chosen asks whether the person or the
    // payee exists at all.
    return rows.contains(number) ? std::optional(rows.at(number)) : std::nullopt;
}

} // namespace

Recipients::Recipients(Company& company)
    : persons_(keyedBy(company.table<Ik>().all(), &Ik::ik)),
      details_(keyedBy(company.table<Kaader>().all(), &Kaader::ik)),
      payees_(keyedBy(company.table<Kellele>().all(), &Kellele::kellele))
{
}

Recipient Recipients::operator[](int number) const
{
    return chosen(number, found(persons_, number), lookUp(details_, number), found(payees_, number));
}

Recipient Recipients::person(int ik) const
{
    return persons_.contains(ik) ? personRecipient(persons_.at(ik), lookUp(details_, ik)) : Recipient();
}

Recipient recipientOf(Company& company, int number)
{
    return chosen(number, company.table<Ik>().find(&Ik::ik, number),
                  company.table<Kaader>().lookUp(&Kaader::ik, number),
                  company.table<Kellele>().find(&Kellele::kellele, number));
}

Number taxBorneBy(const Recipient& recipient, const Kinnip& deduction, const Tulumax& scale, const Number& amount)
{
    if (!recipient.taxed || !deduction.enne_tm)
        return 0;
    // What the debtor is given back takes its tax back.
    return amount < 0 ? -incomeTax(scale, -amount) : incomeTax(scale, amount);
}

bool isPassedOnByBank(Company& company, const Kinnip& deduction)
{
    return !company.on_vma() && deduction.id != 0 &&
           SentToBank::numbersIn(company.settings<SentToBank>().of(company.month()).kinnip).contains(deduction.id);
}

Refusal taxChangeRefusal(Company& company, Recipient::Kind kind, int number)
{
    const auto sent = company.table<Kinnip>().where(&Kinnip::kellele, number);
    // The kind is compared because a person and a payee can share a number: payee 7 may be changed
    // freely while number 7 resolves to the person.
    if (number == 0 || recipientOf(company, number).kind != kind ||
        std::ranges::none_of(
            sent, [&](const Kinnip& deduction) { return deduction.enne_tm && isPassedOnByBank(company, deduction); }))
        return {};
    return "Maksustamist ei saa muuta, sest isiku kasuks on kinnipidamine jooksvas kuus juba panka saadetud.";
}

std::vector<Kinnip> deductionsOwedTo(Company& company, int ik)
{
    if (!recipientOf(company, ik).isPerson())
        return {};
    return company.table<Kinnip>().where(&Kinnip::kellele, ik);
}

} // namespace tolvik::registers
