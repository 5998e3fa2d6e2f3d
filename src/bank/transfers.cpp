/*
 * Works out what an accrual-model month pays through banks, and writes the wage transfer file. The
 * path starts at duesOf, which lists the money due from the given calculations; the transfer
 * functions then look for an account for each due and drop those without one. transfers,
 * transferredPayouts and transferred share the dues and the reachedPayee test, so the rows paid
 * and the record of what was sent agree. transfers drops unreachable payees without a word;
 * transfersRefusal is what names them, and the caller has to ask it. writeTransfers takes the
 * finished rows with the matching Carried and stores both the settings and the record.
 */
#include "bank/transfers.h"

#include "accrual/deductions.h"
#include "accrual/run.h"
#include "bank/accrual_orders.h"
#include "base/clock.h"
#include "company/income_tax.h"
#include "records/codes.h"
#include "registers/bank_accounts.h"
#include "registers/pays.h"
#include "registers/persons.h"
#include "registers/recipients.h"
#include "reports/accrual_sheets.h"
#include "reports/deduction_analysis.h"
#include "reports/person_choice.h"

namespace tolvik::bank {
namespace {

// Decides who is paid (payeeOf), whether tax comes off the amount (passedOn, for deductions only)
// and which link transfersByAccount follows.
enum class Source { InterimPayout, Deduction, Wage };

/// Money that is due out of a person's pay, before its account is known.
struct Due {
    Source source;
    int ik = 0;
    // For a deduction this is the whole sum withheld. The recipient's tax is still in it, so code
    // that pays a deduction takes passedOn instead.
    Number amount;
    // Filled for Source::Deduction only; otherwise a default record.
    Kinnip deduction = {};
    // Filled for Source::InterimPayout only. The whole record is kept because transferredPayouts
    // hands it on.
    Avanss payout = {};
};

// The bank of the choice is not looked at here: a due has no account yet, so reachedPayee or
// transfersByAccount applies it later. An amount below zero can pass through, and the callers that
// record or write payments test isPayable themselves. A person can have several dues, for instance
// a wage and two deductions.
std::vector<Due> duesOf(Company& company, const std::vector<Tariif>& calculations, const TransferChoice& choice)
{
    std::vector<Due> dues;
    // Limits the interim payouts, which are read from the whole table, to the persons of the given
    // calculations.
    const auto chosen = keyedBy(calculations, &Tariif::ik);
    if (choice.interimPayouts)
        for (const std::set<int> inCash = paidInCash(company);
             const Avanss& payout : company.table<Avanss>().where(&Avanss::kuunr, company.month()))
            if (chosen.contains(payout.ik) && !payout.summa.isZero() && !inCash.contains(payout.ik))
                dues.push_back({Source::InterimPayout, payout.ik, payout.summa, {}, payout});
    if (choice.deductions)
        for (const Kinnip& deduction : withheldDeductions(company, calculations))
            dues.push_back({Source::Deduction, deduction.ik, deduction.kpsumma, deduction});
    if (choice.wages) {
        // The orders by pay type, which would send the pays from other accounts apart, have no entry in the menus:
        // the sheet sends the whole net, as the month's orders do, so that nothing of it stays unpaid.
        const auto wages = netsToBank(company);
        for (const Tariif& row : calculations)
            if (wages.contains(row.ik))
                dues.push_back({Source::Wage, row.ik, wages.at(row.ik)});
    }
    return dues;
}

// Without a chosen bank, value_or compares the bank with itself, so any bank but 0 passes. With
// 401 chosen, 401 passes and 767 does not. Code 0 stands for no bank and is refused either way.
bool isWanted(const TransferChoice& choice, int bank)
{
    return bank != 0 && choice.bank.value_or(bank) == bank;
}

/// Who is paid the due: its person, or the recipient of its deduction.
registers::Recipient payeeOf(const Due& due, const registers::Recipients& recipients)
{
    return due.source == Source::Deduction ? recipients.of(due.deduction) : recipients.person(due.ik);
}

/// Those whose money no bank file could carry: a person's or a payee's account in a bank that the register lacks
/// (the cash sheet leaves the person out as paid to the bank), and a payee of deductions, who has no cash sheet,
/// without an account.
QString unreachedPayees(Company& company, const std::vector<Tariif>& calculations)
{
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    QStringList unknownBank;
    QStringList noAccount;
    const auto add = [](QStringList& names, const QString& name) {
        if (!names.contains(name))
            names << name;
    };
    // The empty choice takes in all three sources and all banks, so a payee out of reach is
    // reported whichever bank the user means to pay.
    for (const Due& due : duesOf(company, calculations, {})) {
        const bool isDeduction = due.source == Source::Deduction;
        // A deduction with no recipient has no payee to name here; it may still go out through its
        // arvele link in transfersByAccount.
        if (isDeduction && due.deduction.kellele == 0)
            continue;
        const registers::Recipient payee = payeeOf(due, recipients);
        // These files pay a deduction to its recipient's own account only, whatever older link to an account the
        // deduction keeps (the sheet by account reads that one). A person's account in a bank that the register
        // lacks is named below, as a wage's is.
        const bool isPayee = payee.kind == registers::Recipient::Kind::Payee;
        const bool withoutAccount = isPayee ? !payee.hasAccount() : payee.account == 0;
        // A missing account is reported for deductions only. A person without an account is no
        // error for a wage or an interim payout. The number stands in for the name when the
        // register lacks the recipient, as in "nr 17".
        if (isDeduction && withoutAccount)
            add(noAccount, payee ? payee.name : "nr " + QString::number(payee.number));
        else if (payee && payee.account != 0 && !banks.contains(payee.bank))
            add(unknownBank, payee.name);
    }
    QStringList notices;
    if (!unknownBank.isEmpty())
        notices << "Nende isikute pank puudub pankade registrist:\n" + unknownBank.join(u'\n');
    if (!noAccount.isEmpty())
        notices << "Neil kinnipidamiste saajatel pole pangakontot:\n" + noAccount.join(u'\n');
    return notices.join("\n\n");
}

/// Deductions, too, take their money from the calculation, to their recipient or their account.
bool passesOnDeduction(const std::vector<Kinnip>& deductions, int ik)
{
    return std::ranges::any_of(deductions, [&](const Kinnip& deduction) {
        return deduction.ik == ik && (deduction.kellele != 0 || deduction.arvele != 0);
    });
}

/// The one who is paid the due, when that has an account in a bank of the choice.
std::optional<registers::Recipient> reachedPayee(const Due& due, const registers::Recipients& recipients,
                                                 const std::map<int, Pangad>& banks, const TransferChoice& choice)
{
    registers::Recipient payee = payeeOf(due, recipients);
    if (payee.account == 0 || !banks.contains(payee.bank) || !isWanted(choice, payee.bank))
        return std::nullopt;
    return payee;
}

} // namespace

QString transfersRefusal(Company& company)
{
    // The uncalculated persons come first, and the payees are examined only when there are none,
    // because the dues can be judged only from finished calculations. The closing line is added to
    // whichever notice was found; an empty text lets the transfer go on.
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto calculations = company.table<Tariif>().all();
    const auto deductions = withheldDeductions(company, calculations);
    QString notice = reports::uncalculatedNotice(filtered(calculations, [&](const Tariif& row) {
        // The transfers pay advances and interim payouts too, and the older links name accounts as well.
        const Kaader& person = lookUp(details, row.ik);
        return person.paidToBank() || person.palgaarve != 0 || person.avansarve != 0 ||
               passesOnDeduction(deductions, row.ik);
    }));
    if (notice.isEmpty())
        notice = unreachedPayees(company, calculations);
    return notice.isEmpty() ? notice : notice + "\n\nÜlekandeid ei saa teha!";
}

std::vector<Kinnip> withheldDeductions(Company& company, const std::vector<Tariif>& calculations, bool shortOfPay)
{
    const auto debtors = keyedBy(calculations, &Tariif::ik);
    const Month month = company.month();
    // A net of 0 still withheld the whole deduction: the payee is owed it all the same.
    return filtered(company.table<Kinnip>().all(), [&](const Kinnip& deduction) {
        // The comparison with shortOfPay splits the deductions in two without overlap. A net of 0
        // or 25 gives false and belongs to the default call; a net of -5 gives true and belongs to
        // the call with shortOfPay. A gross of 0 counts as not calculated and is in neither.
        const Tariif& debtor = lookUp(debtors, deduction.ik);
        return !deduction.kpsumma.isZero() && !debtor.brutopalk.isZero() && (debtor.palk_sum < 0) == shortOfPay &&
               accrual::isInForce(deduction, month);
    });
}

std::vector<LeftOut> deductionsLeftOut(Company& company, const std::vector<Tariif>& calculations,
                                       std::optional<int> bank)
{
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    std::vector<LeftOut> leftOut;
    // With no bank given, value_or compares the payee's bank with itself and keeps the deduction,
    // even when the payee has no bank. With a bank given, only the payees of that bank stay. The
    // amount is net of the recipient's tax, like the amount that a transfer would have carried.
    for (const Kinnip& deduction : withheldDeductions(company, calculations, true))
        if (const registers::Recipient payee = recipients.of(deduction); bank.value_or(payee.bank) == payee.bank)
            leftOut.push_back({(payee ? payee.name : "nr " + QString::number(payee.number)) + " (" +
                                   persons[deduction.ik].fullName() + ")",
                               passedOn(company, deduction)});
    return leftOut;
}

Number passedOn(Company& company, const Kinnip& deduction)
{
    // A deduction of 100 from which 20 was withheld as the recipient's tax passes on 80. It can
    // come to 0 when the tax takes all of it, so callers test the result and not kpsumma.
    return deduction.kpsumma - reports::recipientsTax(company, deduction);
}

std::vector<SeparatePay> separatePays(Company& company)
{
    const registers::PayTypes types(company);
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    const auto calculations = keyedBy(company.table<Tariif>().all(), &Tariif::ik);
    const auto accounts = keyedBy(registers::bankAccounts(company), &registers::BankAccount::id);
    std::vector<SeparatePay> pays;
    for (const Tasud& pay : reports::calculatedPays(company)) {
        const registers::BankAccount& payer = lookUp(accounts, types[pay.liik].arvelt);
        const Kaader& person = lookUp(details, pay.ik);
        // The payer's account comes from the pay's type and the payee's bank from the person. Any
        // gap skips the pay here, before banks.at below needs the person's bank to be registered.
        if (pay.summa.isZero() || payer.id == 0 || !person.paidToBank() || !banks.contains(person.pank))
            continue;
        // Needs a calculation row for the person of each pay that reaches this point.
        const Tariif& row = calculations.at(pay.ik);
        const Number paidGross = row.brutopalk - row.puhkus + row.puhk_vm;
        // The tax is shared out by the pay's part of the paid gross. With a gross of 1000, puhkus
        // and puhk_vm both 200, and a tax of 150, the paid gross is 1000; a pay of 100 bears 15
        // and sends 85. A paid gross of 0 would divide by zero, so it takes no tax. Rounding waits
        // until the final amount.
        const Number tax = paidGross.isZero() ? 0 : row.tulumaks * pay.summa / paidGross;
        pays.push_back({pay.ik,
                        types[pay.liik].liik,
                        payer,
                        {0, banks.at(person.pank).nimetus, person.pank, person.pkonto, person.pomanik, "0"},
                        (pay.summa - tax).rounded(2)});
    }
    return pays;
}

std::map<int, Number> netsToBank(Company& company)
{
    std::map<int, Number> nets;
    for (const auto& [ik, payout] : reports::netPayouts(company))
        if (!payout.toBank.isZero())
            nets[ik] = payout.toBank;
    return nets;
}

std::set<int> paidInCash(Company& company)
{
    std::set<int> persons;
    for (const auto& [ik, payout] : reports::netPayouts(company))
        if (payout.paidInCash)
            persons.insert(ik);
    return persons;
}

std::vector<Ykandele> transfers(Company& company, const std::vector<Tariif>& calculations, const TransferChoice& choice)
{
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::vector<Ykandele> rows;
    // Rows of 0 or below are kept here; writeTransfers sorts them out.
    for (const Due& due : duesOf(company, calculations, choice)) {
        const bool isDeduction = due.source == Source::Deduction;
        const auto found = reachedPayee(due, recipients, banks, choice);
        if (!found)
            continue;
        const registers::Recipient& payee = *found;
        const Ik& person = persons[due.ik];
        // The holder is the one who gets the money, while the person's number and names are those
        // of the one whose pay it comes from. For a deduction the two differ: the row names the
        // recipient as holder and the debtor as person.
        rows.push_back({{},
                        due.ik,
                        payee.holder,
                        person.pnimi,
                        person.enimi,
                        banks.at(payee.bank).nimetus,
                        payee.bank,
                        payee.account,
                        isDeduction ? passedOn(company, due.deduction) : due.amount});
    }
    return sortedBy(std::move(rows),
                    [](const Ykandele& row) { return std::pair(row.pkood, Alphabetical(pernim(row.nimi))); });
}

std::vector<Avanss> transferredPayouts(Company& company, const std::vector<Tariif>& calculations,
                                       const TransferChoice& choice)
{
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    std::vector<Avanss> payouts;
    // Narrower than transfers in one point: a payout that is not payable gets a row there but is
    // not listed here, since the file will not carry it.
    for (const Due& due : duesOf(company, calculations, choice))
        if (due.source == Source::InterimPayout && isPayable(due.amount) &&
            reachedPayee(due, recipients, banks, choice))
            payouts.push_back(due.payout);
    return payouts;
}

Carried transferred(Company& company, const std::vector<Tariif>& calculations, const TransferChoice& choice)
{
    const registers::Recipients recipients(company);
    const auto banks = keyedBy(company.table<Pangad>().all(), &Pangad::kood);
    // The payouts fill the first member of Carried; the loop below adds wages and deductions only.
    Carried carried{transferredPayouts(company, calculations, choice)};
    if (choice.deductions)
        carried.deductionsLeftOut = deductionsLeftOut(company, calculations, choice.bank);
    if (choice.wages)
        carried.paidInCash = leftOutAsPaidInCash(company, choice.bank);
    for (const Due& due : duesOf(company, calculations, choice)) {
        const auto payee = reachedPayee(due, recipients, banks, choice);
        if (!payee)
            continue;
        // Wages are kept by person, as netsToBank gives one net for each. Deductions are kept by
        // their own id, as one person may have several.
        if (due.source == Source::Wage && isPayable(due.amount))
            carried.wages[due.ik] = due.amount;
        // Other sources count as 0 and so fail isPayable. A deduction without an id is paid but
        // not recorded, since all such would share the key 0.
        const Number passed = due.source == Source::Deduction ? passedOn(company, due.deduction) : 0;
        if (isPayable(passed) && due.deduction.id != 0)
            carried.deductions[due.deduction.id] = passed;
    }
    return carried;
}

std::vector<Ykandele> transfersByAccount(Company& company, const std::vector<Tariif>& calculations,
                                         const TransferChoice& choice)
{
    const registers::Persons persons(company);
    const registers::Recipients recipients(company);
    const auto details = keyedBy(company.table<Kaader>().all(), &Kaader::ik);
    const auto accounts = keyedBy(registers::bankAccounts(company), &registers::BankAccount::id);
    std::vector<Ykandele> rows;
    for (const Due& due : duesOf(company, calculations, choice)) {
        const bool isDeduction = due.source == Source::Deduction;
        const Kaader& links = lookUp(details, due.ik);
        const int id = isDeduction                  ? due.deduction.arvele
                       : due.source == Source::Wage ? links.palgaarve
                                                    : links.avansarve;
        const registers::BankAccount& account = lookUp(accounts, id);
        // No link means no transfer, and an account whose bank code is 0 is dropped by isWanted.
        // The bank register is not consulted: the name and code of the bank come from the account
        // itself.
        if (id == 0 || !isWanted(choice, account.bankCode))
            continue;
        const Ik& person = persons[due.ik];
        rows.push_back({{},
                        due.ik,
                        account.owner,
                        person.pnimi,
                        person.enimi,
                        account.bank,
                        account.bankCode,
                        account.number,
                        // Only a recipient who bears the tax is sent the deduction less it, as the books say.
                        isDeduction ? passedOn(company, due.deduction) : due.amount});
    }
    return sortedBy(std::move(rows), [&](const Ykandele& row) {
        // The bank code leads in both cases. Within one chosen bank the rows go by enimi alone;
        // for all banks they go by pnimi and then enimi.
        return std::pair(row.pkood, choice.bank ? Alphabetical(row.enimi) : Alphabetical(row.pnimi, row.enimi));
    });
}

TransferPayment newTransferPayment(Company& company)
{
    const auto firm = company.settings<Firma>();
    // An account in another bank is not offered, so bank code and account stay empty for the user
    // to fill in.
    if (firm.firma_pkod.trimmed() != u"401")
        return {today()};
    return {.date = today(), .bankCode = firm.firma_pkod.trimmed(), .account = firm.firma_arve.trimmed()};
}

QByteArray transferFile(const TransferPayment& payment, const Firma& payer, const std::vector<Ykandele>& transfers)
{
    QStringList lines{QString(12, u' ') + padRight(payment.date.toString("ddMMyy"), 6)};
    // Columns of fixed width: the widths given add up to 159, and changing one shifts all that
    // follow. Only the last three digits of the document number fit, so 12345 goes as 345.
    for (const Ykandele& row : transfers)
        lines << textField(payment.bankCode, 3) + digitsRight(QString::number(row.pkood), 3) + "   " +
                     padRight(QString::number(payment.documentNumber).right(3), 3) + digitsLeft(payment.account, 14) +
                     digitsLeft(QString::number(row.konto), 14) + digitsRight(cents(row.summa), 12) +
                     textField(payer.firma_nimi, 20) + textField(payer.firma_regn, 11) + padRight(row.nimi, 20) +
                     QString(6, u' ') + padRight("Töötasu", 50);
    // The total is taken from the same rows as the lines above. The caller must therefore remove
    // what is not to be paid beforehand, as writeTransfers does.
    return fileOf(lines << "999401" + digitsRight(cents(sum(transfers, &Ykandele::summa)), 12));
}

Outcome writeTransfers(Company& company, const TransferPayment& payment, const std::vector<Ykandele>& transfers,
                       const Carried& carried)
{
    const QString file = payment.file.trimmed();
    if (file.isEmpty())
        return refusal(
            " Andmete ülekandmiseks Eesti Ühispanka tuleb sisestada faili nimi Ühispanga andmete leheküljelt");
    // The file name is set on a copy before mayResend and markSent see it, so both work with the
    // name actually written.
    Carried named = carried;
    named.file = file;
    // The settings are changed in memory first because transferFile prints the payer's name and
    // registration number from them. They are saved only in the storing step, together with the
    // marks of what was sent.
    auto firm = company.settings<Firma>();
    firm.firma_nimi = company.name();
    firm.firma_pkod = payment.bankCode.trimmed();
    firm.firma_arve = payment.account.trimmed();
    // The file and the count of rows use this list, while the notice reads the full list, where
    // the amounts below zero still are.
    const std::vector<Ykandele> paid = filtered(transfers, [](const Ykandele& row) { return isPayable(row.summa); });
    const auto write = [&] {
        return writeWhole(
            company.folder().pathOf(file), [&] { return transferFile(payment, firm, paid); },
            "Palkade ülekandmiseks Eesti Ühispanga arveldusarvelt " + firm.firma_arve + " tehti faili " + file + ' ' +
                QString::number(paid.size()) + " rida" +
                leftOutNotice(belowZero(transfers, &Ykandele::nimi, &Ykandele::summa)),
            " Programm ei saa teha faili " + file);
    };
    return withDeductionsLeftOut(writeAndStore(
                                     company, [&] { return mayResend(company, named); }, write,
                                     [&] {
                                         company.save(firm);
                                         markSent(company, named);
                                     }),
                                 named);
}

} // namespace tolvik::bank
