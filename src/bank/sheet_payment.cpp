/*
 * Turns the payment sheets ticked with `maksta` into one file for the bank: a mass payment text, a
 * text of orders or a treasury XML. chooseUnsentSheets sets the ticks, and sendSheets reads them
 * back, locks the sheets and collects a payee for each net pay and each deduction passed on.
 * Checks return a text for the user, and an empty text means no objection. Orders and XML go
 * through a list of MKorr, while a mass payment is written from the payees directly. Storing then
 * turns `maksta` into `saadetud` and records what was carried, which the next run consults before
 * it pays the same thing again.
 */
#include "bank/sheet_payment.h"

#include "bank/mass_payment.h"
#include "bank/orders.h"
#include "bank/xml_export.h"
#include "base/clock.h"
#include "payout/carried.h"
#include "payout/payees_tax.h"
#include "records/codes.h"
#include "registers/codes.h"
#include "registers/persons.h"
#include "registers/recipients.h"

namespace tolvik::bank {
namespace {

using Payee = MassPayment::Payee;

// Holder names taken from the bank details or from a recipient are padded to this width; a
// person's own full name is used as it is.
constexpr int holderWidth = 64;
// ordersFor pads payee accounts to this width, and objectionToOrders refuses an order with a
// longer account on either side.
constexpr int orderAccountWidth = 15;

// The payer account last used, kept in the company's settings between runs; 0 stands for none.
struct LastPayer {
    static constexpr auto file = "mmkor.mem";

    qint64 m_a_arve = 0;

    void fields(auto&& visit) { SETTING(m_a_arve); }
};

// One payment is known by its payout and deduction together, so a person's net pay (deduction 0)
// and each deduction from the same payout are recorded and recognised separately.
payout::Carried carriedBy(const Payee& payee)
{
    return {payee.payout, payee.deduction};
}

bool isComplete(const SheetPayment& payment)
{
    // Each kind of file has its own required fields: the treasury XML needs no payer account, the
    // orders need neither document number nor explanation, and a mass payment needs them all. The
    // file name is needed in every case.
    return !isBlank(payment.txfil) && (payment.kuhu == SheetOutput::TreasuryXml || payment.m_a_arve != 0) &&
           (payment.kuhu == SheetOutput::Orders || !(isBlank(payment.doknr) || isBlank(payment.selgitus)));
}

/// No text when the sheets can go into one file.
QString objectionTo(const std::vector<Vmleht>& sheets)
{
    // Must come first, as front() below needs at least one sheet.
    if (sheets.empty())
        return "Ühtegi dokumenti pole valitud";
    const QDate date = sheets.front().kuupaev;
    // Counts the sheets dated as the first one: with three sheets of which two share that date, 2
    // != 3 refuses them. The file takes its single date from the first sheet.
    if (std::ranges::count(sheets, date, &Vmleht::kuupaev) != std::ssize(sheets))
        return "Valitud dokumendid on erineva kuupäevaga";
    // Today's date is still accepted.
    if (date < today())
        return "Maksekorraldust ei saa teha, kuna dokumendi kuupäev on tänasest varasem";
    return {};
}

// The payments to those who receive the deductions of one payout. `beingSent` holds the payouts of
// the whole file, not just of this sheet. A recipient that tests false has no name to show, so
// messages call it by number, such as "nr 17".
std::vector<Payee> payeesOfDeductions(Company& company, const Vmleht& sheet, const Vmaks& payout,
                                      const registers::Recipients& recipients, const std::set<int>& beingSent)
{
    std::vector<Payee> payees;
    for (const auto& [payee, deduction, amount] : payout::passedOnToPayees(company, payout, recipients, beingSent))
        payees.push_back({payee.bank, payee.account, padRight(payee.holder, holderWidth), amount, sheet.nimi,
                          payee ? payee.name : "nr " + QString::number(payee.number), payout.id, deduction});
    return payees;
}

/// The payouts that a file of these sheets carries.
std::set<int> payoutsOn(Company& company, const std::vector<Vmleht>& sheets)
{
    // Collected over all sheets before any payee is built, so that each payout's deductions are
    // worked out against the same full set.
    std::set<int> ids;
    for (const Vmleht& sheet : sheets)
        for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id))
            ids.insert(payout.id);
    return ids;
}

/// The deductions that the files leave out for that, for the notice.
std::vector<LeftOut> deductionsLeftOut(Company& company, const std::vector<Vmleht>& sheets)
{
    // The counterpart of payeesOf: this takes the payouts that fail coversDeductions, that one
    // those that pass. Both must keep using the same test, or a deduction would be paid and
    // reported as left out, or neither.
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    const std::set<int> beingSent = payoutsOn(company, sheets);
    std::vector<LeftOut> leftOut;
    for (const Vmleht& sheet : sheets)
        for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id))
            if (!payout::coversDeductions(payout))
                for (const Payee& payee : payeesOfDeductions(company, sheet, payout, recipients, beingSent))
                    leftOut.push_back({payee.person + " (" + persons[payout.ik].fullName() + ")", payee.net});
    return leftOut;
}

// A payout can give several payees: the person's net pay, when the sheet is a bank sheet, followed
// by the recipients of its deductions, when the payout covers them. Entries of zero or less are
// not filtered here; sendSheets does that.
std::vector<Payee> payeesOf(Company& company, const std::vector<Vmleht>& sheets)
{
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const std::set<int> beingSent = payoutsOn(company, sheets);
    std::vector<Payee> payees;
    for (const Vmleht& sheet : sheets)
        for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id)) {
            const Kaader& account = lookUp(details, payout.ik);
            // The account may belong to someone else, whose name the bank must then get. The
            // payee's `person` keeps the employee's own name, which the notices use.
            const QString name =
                isBlank(account.pomanik) ? persons[payout.ik].fullName() : padRight(account.pomanik, holderWidth);
            // From a cash sheet the person is paid by hand, so only the deductions go to the bank.
            if (sheet.isBankSheet())
                payees.push_back({account.pank, account.pkonto, name, payout.net(), sheet.nimi,
                                  persons[payout.ik].fullName(), payout.id});
            if (payout::coversDeductions(payout))
                std::ranges::move(payeesOfDeductions(company, sheet, payout, recipients, beingSent),
                                  std::back_inserter(payees));
        }
    return payees;
}

bool withholdsForPayees(Company& company, const Vmleht& sheet, const registers::Recipients& recipients)
{
    return std::ranges::any_of(company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id), [&](const Vmaks& payout) {
        // The set of payouts being sent is empty because this is asked while the sheets are still
        // being picked. Only whether there is a payee matters here, not the amounts.
        return payout::coversDeductions(payout) && !payeesOfDeductions(company, sheet, payout, recipients, {}).empty();
    });
}

/// A bank would get an order for bank 000, account 0: nobody could be paid and nobody would be told.
QString withoutAccount(const std::vector<Payee>& payees)
{
    // Payees who get nothing are passed over, as they never reach the file. The names are gathered
    // first, so that one message lists everyone to be corrected.
    QStringList names;
    for (const Payee& payee : payees)
        if (isPaid(payee) && (payee.account == 0 || payee.bank == 0))
            names << payee.person;
    return names.isEmpty() ? "" : "Faili ei tehtud, sest neil pole pangakontot:\n" + names.join("\n");
}

/// An order names the payee's bank by the account's first digits; one that names none cannot be routed.
QString withoutBankCode(const std::vector<Payee>& payees)
{
    QStringList names;
    for (const Payee& payee : payees)
        if (isPaid(payee) && pnkkood(payee.account).isEmpty())
            names << payee.person + "  " + QString::number(payee.account);
    return names.isEmpty() ? "" : "Faili ei tehtud, sest nende kontonumbrist ei selgu pank:\n" + names.join("\n");
}

QString savedNotice(qint64 count, const QString& file)
{
    return QString::number(count) + " makset salvestati faili " + file;
}

/// `mmkor`, and `ymmkor` for an account in Eesti Ühispank.
Outcome writeMassPayment(Company& company, const QString& file, const MassPayment& payment)
{
    const bool tagged = pnkkood(payment.payerAccount) == u"401";
    const QString path = company.folder().pathOf(file);
    return writeWhole(
        path, [&] { return tagged ? m5File(payment) : mmooFile(payment); },
        savedNotice(std::ranges::count_if(payment.payees, isPaid), file), cannotCreate(path));
}

std::vector<MKorr> ordersFor(Company& company, const MassPayment& payment)
{
    // One order for each payee who is paid. For a treasury XML the payer account arrives here as
    // 0, whatever the form held.
    std::vector<MKorr> orders;
    for (const Payee& payee : payment.payees)
        if (isPaid(payee))
            orders.push_back({.m_pankood = pnkkood(payment.payerAccount),
                              .m_a_arve = QString::number(payment.payerAccount),
                              .summa = payee.net,
                              .saajanimi = payee.name,
                              .s_pankood = pnkkood(payee.account),
                              .s_a_arve = padLeft(QString::number(payee.account), orderAccountWidth),
                              .kuupaev = payment.date,
                              .tekst1 = company.name(),
                              .tekst2 = company.monthName() + " palk",
                              .tehtudrmt = true});
    // Sorted before numbering, which sendSheets does later on this list.
    return inPayeeOrder(std::move(orders));
}

/// Why the orders cannot go into one file; no text when they can.
QString objectionToOrders(const SheetPayment& entries, const std::vector<MKorr>& orders)
{
    // Both accounts are measured, the payer's and the payee's.
    for (const MKorr& order : orders)
        for (const QString& account : {order.m_a_arve, order.s_a_arve})
            if (account.size() > orderAccountWidth)
                return tooWide(account, orderAccountWidth);
    // The XML carries one payee bank code for the whole file, taken from the first order, so every
    // order must share it. The emptiness test guards front().
    if (entries.kuhu == SheetOutput::TreasuryXml && !orders.empty() &&
        std::ranges::count(orders, orders.front().s_pankood, &MKorr::s_pankood) != std::ssize(orders))
        return "XML-maksekorraldust ei saa teha, kui saajate kontod on erinevates pankades!";
    return {};
}

Outcome writeTreasuryXml(Company& company, const SheetPayment& entries, const std::vector<MKorr>& orders)
{
    // With nobody to pay, the date and bank code come from a blank order instead of front() on an
    // empty list.
    const MKorr first = orders.empty() ? MKorr() : orders.front();
    const XmlPayment xml{entries.txfil, entries.selgitus, entries.viitenr,
                         entries.doknr, first.kuupaev,    first.s_pankood};
    const Outcome outcome = teexml(company, xml, orders);
    // A success gets the count of payments as its message, as the other files do; a failure is
    // passed on unchanged.
    return outcome.written ? Outcome{true, savedNotice(std::ssize(orders), xml.fileName()), false, outcome.file}
                           : outcome;
}

/// `mmkor_r`, with the orders numbered.
Outcome writeOrders(Company& company, const SheetPayment& entries, const std::vector<MKorr>& orders)
{
    return entries.kuhu == SheetOutput::Orders ? hanskorr(company, orders, entries.txfil.trimmed() + ".txt")
                                               : writeTreasuryXml(company, entries, orders);
}

/// Asks first when an earlier file carried some of what this one pays: by the record of the files, or by the sheet's
/// mark for what went before the record was kept.
bool mayResendSheets(Company& company, const std::vector<Vmleht>& sheets, const std::vector<Payee>& payees)
{
    // The two sources differ in precision. The record matches payout and deduction, so if only the
    // net pay of payout 12 was carried, a deduction from it is not reported. A sheet's mark
    // matches the payout alone, so everything on a sheet marked as sent is reported.
    const std::vector<payout::Carried> carried = payout::carriedToBank(company);
    std::set<int> onSentSheets;
    for (const Vmleht& sheet : filtered(sheets, &Vmleht::saadetud))
        for (const Vmaks& payout : company.table<Vmaks>().where(&Vmaks::lehe_id, sheet.id))
            onSentSheets.insert(payout.id);
    std::vector<LeftOut> sent;
    for (const Payee& payee : payees)
        if (std::ranges::find(carried, carriedBy(payee)) != carried.end() || onSentSheets.contains(payee.payout))
            sent.push_back({payee.person.trimmed() + (payee.deduction == 0 ? "" : ", kinnipidamine"), payee.net});
    return mayPayAgain(company, "Need väljamaksed on juba varasemas failis panka saadetud:", sent);
}

} // namespace

std::vector<Vmleht> bankSheets(Company& company)
{
    return filtered(company.table<Vmleht>().all(), &Vmleht::isBankSheet);
}

std::vector<Vmleht> sheetsToSend(Company& company)
{
    // Loaded once for all sheets. A cash sheet qualifies only through deductions that its payouts
    // cover and pass on.
    const registers::Recipients recipients(company);
    return filtered(company.table<Vmleht>().all(), [&](const Vmleht& sheet) {
        return sheet.isBankSheet() || withholdsForPayees(company, sheet, recipients);
    });
}

void chooseUnsentSheets(Company& company)
{
    // Selects what still needs a tick, so that sheets already ticked are not written again.
    // Nothing is unticked here.
    const auto isLeftOut = [](const Vmleht& sheet) { return !sheet.saadetud && !sheet.maksta; };
    company.transact([&] {
        // If no two neighbours differ in date, all dates are equal, so the list needs no sorting.
        // Bank sheets of different dates all stay chosen, and objectionTo refuses them until the
        // user narrows the choice.
        std::vector<Vmleht> chosen =
            filtered(sheetsToSend(company), [](const Vmleht& sheet) { return !sheet.saadetud; });
        // A cash sheet joins only when it is dated as the rest, as one file pays one date; else the user ticks it.
        if (std::ranges::adjacent_find(chosen, std::ranges::not_equal_to(), &Vmleht::kuupaev) != chosen.end())
            std::erase_if(chosen, [](const Vmleht& sheet) { return !sheet.isBankSheet(); });
        company.table<Vmleht>().modify(filtered(chosen, isLeftOut), [](Vmleht& sheet) { sheet.maksta = true; });
    });
}

qint64 lastPayerAccount(Company& company)
{
    return company.settings<LastPayer>().m_a_arve;
}

void rememberPayerAccount(Company& company, qint64 account)
{
    // A treasury XML can be made without a payer account, and that must not replace the remembered
    // one.
    if (account == 0)
        return;
    company.transact([&] {
        // An account is added to the company's list once; the setting is saved only when it
        // changes.
        if (!company.table<Pkontod>().contains(&Pkontod::number, account))
            registers::saveWithId(company, Pkontod{.number = account});
        if (account != lastPayerAccount(company))
            company.save(LastPayer{account});
    });
}

/// Why the file that the payment asks for cannot pay these payees; no text when it can.
static QString objectionToPayees(const SheetPayment& payment, const std::vector<Payee>& payees)
{
    if (QString unpaid = withoutAccount(payees); !unpaid.isEmpty())
        return unpaid;
    // Orders and the XML take the payee's bank from the account number. A mass payment has the
    // payee's stored bank instead, so it is exempt.
    if (QString unrouted = withoutBankCode(payees); payment.kuhu != SheetOutput::MassPayment && !unrouted.isEmpty())
        return unrouted;
    // Only the orders depend on the payer's bank code here, since the XML is made with payer
    // account 0.
    if (payment.kuhu == SheetOutput::Orders && pnkkood(payment.m_a_arve).isEmpty())
        return "Faili ei tehtud, sest kontonumbrist " + QString::number(payment.m_a_arve) +
               ", millelt kantakse, ei selgu pank.";
    return {};
}

Outcome sendSheets(Company& company, const SheetPayment& payment)
{
    if (!isComplete(payment))
        return refusal("Vajalikud väljad on täitmata!");

    // Held until they are marked, so that no other copy changes or sends the sheets meanwhile.
    const auto table = company.table<Vmleht>();
    // Lives until the function returns, so the locks outlast the writing and the marking.
    std::vector<Guard> locks;
    std::vector<Vmleht> sheets;
    for (const Vmleht& sheet : filtered(sheetsToSend(company), &Vmleht::maksta)) {
        if (!locks.emplace_back(table.tryLock(sheet)))
            return refusal("Väljamaksulehe " + sheet.nimi + " andmed on hetkel kellegi poolt kasutusel.");
        // Read again under the lock, because the sheet may have changed between the listing and
        // the lock. One that was unticked meanwhile is left out.
        if (const Vmleht held = table.at(sheet.recno); held.maksta)
            sheets.push_back(held);
    }
    // Also ensures that `sheets` is not empty, which front() relies on further down.
    if (const QString objection = objectionTo(sheets); !objection.isEmpty())
        return refusal(objection);

    std::vector<Payee> payees = payeesOf(company, sheets);
    if (const QString objection = objectionToPayees(payment, payees); !objection.isEmpty())
        return refusal(objection);
    // Must be taken before the next line removes these payees from the list.
    const std::vector<LeftOut> leftOut = belowZero(payees, &Payee::person, &Payee::net);
    std::erase_if(payees, [](const Payee& payee) { return !isPaid(payee); });
    // `payees` is moved from here; later steps must use whole.payees.
    const MassPayment whole{payment.kuhu == SheetOutput::TreasuryXml ? 0 : payment.m_a_arve, sheets.front().kuupaev,
                            payment.selgitus, payment.doknr, std::move(payees)};
    const std::vector<MKorr> orders =
        payment.kuhu == SheetOutput::MassPayment ? std::vector<MKorr>() : ordersFor(company, whole);
    if (const QString objection = objectionToOrders(payment, orders); !objection.isEmpty())
        return refusal(objection);
    // Numbering is part of writing, so the refusals above return before any order is numbered.
    const auto write = [&] {
        return payment.kuhu == SheetOutput::MassPayment
                   ? writeMassPayment(company, payment.txfil.trimmed() + ".txt", whole)
                   : writeOrders(company, payment, numbered(company, orders));
    };
    const auto mayWrite = [&] { return mayResendSheets(company, sheets, whole.payees); };
    // Marks the sheets and records the payments in one storing step. Clearing `maksta` keeps a
    // sent sheet out of the next file unless it is ticked again.
    Outcome outcome = writeAndStore(company, mayWrite, write, [&] {
        table.modify(sheets, [](Vmleht& sheet) {
            sheet.saadetud = true;
            sheet.maksta = false;
        });
        std::vector<payout::Carried> carried;
        // Taken from the filtered list, so a payee who got nothing is not recorded as carried.
        std::ranges::transform(whole.payees, std::back_inserter(carried), carriedBy);
        payout::rememberCarried(company, carried);
    });
    // The notices tell what the file does not pay, so they are added only when there is a file.
    if (outcome.written)
        outcome.message += leftOutNotice(leftOut) + deductionsLeftOutNotice(deductionsLeftOut(company, sheets));
    return outcome;
}

} // namespace tolvik::bank
