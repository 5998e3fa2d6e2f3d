#include "bank/accrual_orders.h"

#include "bank/orders.h"
#include "bank/transfers.h"
#include "base/clock.h"
#include "records/codes.h"
#include "registers/bank_accounts.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::bank {
namespace {

using registers::BankAccount;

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
    return payee.pkonto != 0 && banks.contains(payee.pank);
}

} // namespace

std::vector<Avanss> orderedPayouts(Company& company, std::optional<int> bank)
{
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    return filtered(company.table<Avanss>().all(), [&](const Avanss& payout) {
        const Kaader& payee = lookUp(details, payout.ik);
        return company.month().contains(payout.vmaks) && isPayable(payout.summa) && reachesAccount(payee, banks) &&
               bank.value_or(payee.pank) == payee.pank;
    });
}

void markSent(Company& company, const std::vector<Avanss>& payouts)
{
    company.transact([&] { company.table<Avanss>().modify(payouts, [](Avanss& row) { row.saadetud = true; }); });
}

bool mayResend(Company& company, const std::vector<Avanss>& payouts)
{
    const registers::Persons persons(company);
    std::vector<LeftOut> sent;
    for (const Avanss& payout : payouts)
        if (payout.saadetud)
            sent.push_back({persons[payout.ik].fullName(), payout.summa});
    return mayPayAgain(company, "Need vahepealsed väljamaksed on juba varasemas failis panka saadetud:", sent);
}

Outcome sendOrders(Company& company, const std::vector<MKorr>& orders, const std::vector<Avanss>& payouts,
                   const std::function<Outcome(const std::vector<MKorr>&)>& write)
{
    if (!mayResend(company, payouts))
        return declined();
    return writeAndStore(
        company, [&] { return write(numbered(company, orders)); }, [&] { markSent(company, payouts); });
}

std::vector<MKorr> monthOrders(Company& company, int payerAccount)
{
    BankAccount payer = payerAccount == 0 ? BankAccount() : registers::bankAccount(company, payerAccount);
    payer.owner = company.name();
    payer.ownerCode = company.settings<Firma>().firma_regn;
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    const auto types = keyedBy(company.table<Kpliik>().all(), &Kpliik::kpkood);
    const auto calculations = company.table<Tariif>().all();

    std::vector<MKorr> orders;
    const auto add = [&](const registers::Recipient& payee, const QString& payeeCode, const Number& amount,
                         const QString& subject) {
        if (!amount.isZero() && payee.account != 0 && banks.contains(payee.bank))
            orders.push_back(order(
                company, payer, {0, banks.at(payee.bank).nimetus, payee.bank, payee.account, payee.holder, payeeCode},
                amount, subject));
    };
    // The orders by pay type, which would send the pays from other accounts apart, have no entry in the menus: the
    // month's orders send the whole net, so that nothing of it stays unpaid.
    for (const auto& [ik, net] : netsToBank(company))
        add(recipients.person(ik), "0", net, "palk");
    for (const Avanss& payout : company.table<Avanss>().all())
        if (company.month().contains(payout.vmaks))
            add(recipients.person(payout.ik), "0", payout.summa, "avanss");
    for (const Kinnip& deduction : withheldDeductions(company, calculations))
        if (const registers::Recipient payee = recipients.of(deduction); payee && types.contains(deduction.kpkood))
            add(payee, {}, passedOn(company, deduction, payee.taxed), types.at(deduction.kpkood).kpnimi);
    return inPayeeOrder(std::move(orders));
}

std::vector<MKorr> payOrders(Company& company)
{
    std::vector<MKorr> orders;
    for (const SeparatePay& pay : separatePays(company))
        orders.push_back(order(company, pay.payer, pay.payee, pay.amount, pay.type));
    return orders;
}

} // namespace tolvik::bank
