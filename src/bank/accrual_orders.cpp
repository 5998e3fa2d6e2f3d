/*
 * Chooses which interim payouts, wages and deductions of the month go to the bank, builds payment
 * orders for them and records what a file carried. The ordered... functions make the choice, which
 * carriedByOrders gathers into one Carried; monthOrders and payOrders build the orders themselves.
 * sendOrders joins the two: it hands on the question about payments sent before, the writing and
 * the recording, and adds notices of what was left out. The record of sent wages and deductions is
 * kept per month, while a payout carries its own flag.
 */
#include "bank/accrual_orders.h"

#include "bank/orders.h"
#include "bank/transfers.h"
#include "base/clock.h"
#include "company/settings.h"
#include "records/codes.h"
#include "registers/bank_accounts.h"
#include "registers/left.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::bank {
namespace {

using registers::BankAccount;

// Fills one order, dated today. The second text line is the month's name filled up to 9
// characters, a space and the subject, so the subject starts in the same column for names up to
// that width.
MKorr order(Company& company, const BankAccount& payer, const BankAccount& payee, const Number& amount,
            const QString& subject)
{
    // The month's name keeps the width that it has in the calendar.
    constexpr int monthNameWidth = 9;
    return {.maksjanimi = payer.owner,
            .m_regnr = payer.ownerCode,
            .m_pank = payer.bank,
            .m_pankood = QString::number(payer.bankCode),
            .m_a_arve = QString::number(payer.number),
            .summa = amount,
            .saajanimi = payee.owner,
            .s_regnr = payee.ownerCode,
            .s_pank = payee.bank,
            .s_pankood = QString::number(payee.bankCode),
            .s_a_arve = QString::number(payee.number),
            .kuupaev = today(),
            .tekst1 = company.name(),
            .tekst2 = padRight(company.monthName(), monthNameWidth) + ' ' + subject,
            .tehtudrmt = true};
}

bool reachesAccount(const Kaader& payee, const std::map<int, Pangad>& banks)
{
    // An account number alone is not enough: the bank must also be in the bank table.
    return payee.pkonto != 0 && banks.contains(payee.pank);
}

/// The record's list with what the file carried added, each with its amount and the file.
QString withCarried(QString text, const std::map<int, Number>& added, const QString& file)
{
    // Each item goes into the text that the previous one produced, so what the record already held
    // is the starting point and is passed along.
    for (const auto& [number, amount] : added)
        text = SentToBank::with(text, {number, amount, file});
    return text;
}

/// "Ilves, Jaan, palk (failis palk.txt)": what an earlier file carried, as the record has it.
void addCarried(std::vector<LeftOut>& sent, const QString& name, const std::vector<SentItem>& items,
                const Number& stored)
{
    // An item without an amount of its own shows the amount given as `stored`, and one without a
    // file shows the name alone.
    for (const SentItem& item : items)
        sent.push_back({item.by.isEmpty() ? name : name + " (failis " + item.by + ')', item.amount.value_or(stored)});
}

SentToBank sentToBank(Company& company)
{
    return company.settings<SentToBank>().of(company.month());
}

/// What an earlier file carried, for the question.
std::vector<LeftOut> carriedBefore(Company& company, const Carried& carried)
{
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    std::vector<LeftOut> sent;
    for (const Avanss& payout : carried.payouts)
        if (company.table<Avanss>().at(payout.recno).saadetud)
            sent.push_back({persons[payout.ik].fullName(), payout.summa});
    const auto left = registers::leftTheCompany(company);
    // Wages and deductions have no flag; they are looked up in what has left the company. One that
    // was not sent has no items there and so adds nothing to the list.
    for (const auto& [ik, wage] : carried.wages)
        addCarried(sent, persons[ik].fullName() + ", palk", lookUp(left, ik).byBank, wage);
    for (const auto& [id, amount] : carried.deductions) {
        const Kinnip deduction = company.table<Kinnip>().lookUp(&Kinnip::id, id);
        addCarried(sent, recipients.of(deduction).name + ", kinnipidamine",
                   lookUp(lookUp(left, deduction.ik).deductions, id), amount);
    }
    return sent;
}

} // namespace

std::vector<Avanss> orderedPayouts(Company& company, std::optional<int> bank)
{
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    // Those paid in cash are left out here and named by leftOutAsPaidInCash.
    const std::set<int> inCash = paidInCash(company);
    return filtered(company.table<Avanss>().all(), [&](const Avanss& payout) {
        const Kaader& payee = lookUp(details, payout.ik);
        // Without a chosen bank, value_or gives the payee's own bank, which equals itself, so
        // payees of every bank pass. The same test is used in the functions below.
        return company.month().contains(payout.vmaks) && isPayable(payout.summa) && reachesAccount(payee, banks) &&
               bank.value_or(payee.pank) == payee.pank && !inCash.contains(payout.ik);
    });
}

std::map<int, Number> orderedWages(Company& company, std::optional<int> bank)
{
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::map<int, Number> wages;
    // Keyed by person, as the record of sent wages is.
    for (const auto& [ik, net] : netsToBank(company))
        if (const Kaader& payee = lookUp(details, ik);
            isPayable(net) && reachesAccount(payee, banks) && bank.value_or(payee.pank) == payee.pank)
            wages[ik] = net;
    return wages;
}

std::map<int, Number> orderedDeductions(Company& company, std::optional<int> bank)
{
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    std::map<int, Number> deductions;
    // Takes the same tests as for wages, but on the recipient's account and on the amount passed
    // on, which may differ from the amount withheld. A deduction with id 0 is left out, as the map
    // and the record both tell deductions apart by id.
    for (const Kinnip& deduction : withheldDeductions(company, company.table<Tariif>().all())) {
        const registers::Recipient payee = recipients.of(deduction);
        const Number amount = passedOn(company, deduction);
        if (deduction.id != 0 && payee.account != 0 && banks.contains(payee.bank) && types.contains(deduction.kpkood) &&
            isPayable(amount) && bank.value_or(payee.bank) == payee.bank)
            deductions[deduction.id] = amount;
    }
    return deductions;
}

Carried carriedByOrders(Company& company, std::optional<int> bank)
{
    // The file's name is not set here; markSent writes it into the record, so a caller that wants
    // it there fills it in first.
    return {orderedPayouts(company, bank), orderedWages(company, bank), orderedDeductions(company, bank),
            deductionsLeftOut(company, company.table<Tariif>().all(), bank), leftOutAsPaidInCash(company, bank)};
}

// Names only people whom the bank file would otherwise have reached: paid in cash, with an account
// in a known bank and, if one is chosen, in that bank. A cash payment without a recorded amount
// shows as 0.
std::vector<LeftOut> leftOutAsPaidInCash(Company& company, std::optional<int> bank)
{
    const registers::Persons persons(company);
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::vector<LeftOut> paid;
    for (const auto& [ik, gone] : registers::leftTheCompany(company))
        if (const Kaader& payee = lookUp(details, ik);
            gone.inCash && reachesAccount(payee, banks) && bank.value_or(payee.pank) == payee.pank)
            paid.push_back({persons[ik].fullName(), gone.inCash->amount.value_or(0)});
    return paid;
}

Outcome withDeductionsLeftOut(Outcome outcome, const Carried& carried)
{
    // A file that was not written gets no notice of what it left out, and the outcome goes back
    // unchanged.
    if (!outcome.written || (carried.deductionsLeftOut.empty() && carried.paidInCash.empty()))
        return outcome;
    outcome.message += deductionsLeftOutNotice(carried.deductionsLeftOut);
    if (!carried.paidInCash.empty()) {
        outcome.message += "\n\nSularahas välja makstuna jäeti failist välja:";
        for (const LeftOut& payee : carried.paidInCash)
            outcome.message += "\n" + payee.name + "  " + payee.amount.toString(2, u',');
    }
    outcome.asNotice = true;
    return outcome;
}

// Reads the numbers of the persons from the current month's record.
std::set<int> sentWages(Company& company)
{
    return SentToBank::numbersIn(sentToBank(company).isikud);
}

void markSent(Company& company, const Carried& carried)
{
    // Flags and record change in one transaction, so a failure between them does not leave one
    // without the other.
    company.transact([&] {
        company.table<Avanss>().modify(carried.payouts, [](Avanss& row) { row.saadetud = true; });
        // With payouts alone the flags say it all, and the month's record is not saved.
        if (carried.wages.empty() && carried.deductions.empty())
            return;
        // Read inside the transaction and added to, so that the entries of earlier files remain
        // beside the new ones.
        SentToBank stored = sentToBank(company);
        stored.isikud = withCarried(stored.isikud, carried.wages, carried.file);
        stored.kinnip = withCarried(stored.kinnip, carried.deductions, carried.file);
        company.save(stored);
    });
}

bool mayResend(Company& company, const Carried& carried)
{
    // The list holds only what was sent before, as found in the books at this moment; `carried`
    // merely says what to look for.
    return mayPayAgain(company,
                       "Need väljamaksed on juba varasemas failis panka saadetud:", carriedBefore(company, carried));
}

Outcome sendOrders(Company& company, const std::vector<MKorr>& orders, const Carried& carried,
                   const std::function<Outcome(const std::vector<MKorr>&)>& write)
{
    // The orders are numbered inside the writing step, so numbers are taken only if that step is
    // reached. The notices are added to whatever outcome comes back.
    return withDeductionsLeftOut(writeAndStore(
                                     company, [&] { return mayResend(company, carried); },
                                     [&] { return write(numbered(company, orders)); },
                                     [&] { markSent(company, carried); }),
                                 carried);
}

std::vector<MKorr> monthOrders(Company& company, int payerAccount, std::optional<int> bank)
{
    // Account 0 stands for no account and leaves the payer's bank details blank. Name and
    // registration code come from the company in either case, over those of the account.
    BankAccount payer = payerAccount == 0 ? BankAccount() : registers::bankAccount(company, payerAccount);
    payer.owner = company.name();
    payer.ownerCode = company.settings<Firma>().firma_regn;
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    const auto calculations = company.table<Tariif>().all();

    std::vector<MKorr> orders;
    // Drops an order with no amount, with no account or known bank for the payee, or for a bank
    // other than the chosen one. The loops below can therefore offer every payment without testing
    // these themselves.
    const auto add = [&](const registers::Recipient& payee, const QString& payeeCode, const Number& amount,
                         const QString& subject) {
        if (!amount.isZero() && payee.account != 0 && banks.contains(payee.bank) &&
            bank.value_or(payee.bank) == payee.bank)
            orders.push_back(order(
                company, payer, {0, banks.at(payee.bank).nimetus, payee.bank, payee.account, payee.holder, payeeCode},
                amount, subject));
    };
    // The orders by pay type, which would send the pays from other accounts apart, have no entry in the menus: the
    // month's orders send the whole net, so that nothing of it stays unpaid.
    for (const auto& [ik, net] : netsToBank(company))
        add(recipients.person(ik), "0", net, "palk");
    // Payouts are chosen by the month of their payment date. The set of those paid in cash is made
    // once, in the loop's opening, and lasts for the whole loop.
    for (const std::set<int> inCash = paidInCash(company); const Avanss& payout : company.table<Avanss>().all())
        if (company.month().contains(payout.vmaks) && !inCash.contains(payout.ik))
            add(recipients.person(payout.ik), "0", payout.summa, "avanss");
    // A deduction needs both a recipient and a known type, since the type's name becomes the
    // subject of the order.
    for (const Kinnip& deduction : withheldDeductions(company, calculations))
        if (const registers::Recipient payee = recipients.of(deduction); payee && types.contains(deduction.kpkood))
            add(payee, {}, passedOn(company, deduction), types.at(deduction.kpkood).kpnimi);
    // Put in order only once all three kinds are together, so that wages, payouts and deductions
    // are sorted as one list.
    return inPayeeOrder(std::move(orders));
}

std::vector<MKorr> payOrders(Company& company)
{
    std::vector<MKorr> orders;
    // Here each pay brings its own payer account, unlike monthOrders, where one payer serves all
    // the orders.
    for (const SeparatePay& pay : separatePays(company))
        orders.push_back(order(company, pay.payer, pay.payee, pay.amount, pay.type));
    return orders;
}

Outcome sendPayOrders(Company& company, const QString& file,
                      const std::function<Outcome(const std::vector<MKorr>&)>& write)
{
    // Only wages are filled in, so there are no payouts to flag and no notice of deductions or
    // cash payments.
    Carried carried{.file = file};
    for (const SeparatePay& pay : separatePays(company))
        if (isPayable(pay.amount))
            carried.wages[pay.ik] += pay.amount;
    return sendOrders(company, payOrders(company), carried, write);
}

} // namespace tolvik::bank
