#include "support/books_check.h"

#include "accrual/calculation_table.h"
#include "bank/postings.h"
#include "declarations/lines.h"
#include "payout/carried.h"
#include "payout/payees_tax.h"
#include "payout/payout.h"
#include "payout/statuses.h"
#include "registers/left.h"
#include "registers/recipients.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Taxes = std::tuple<Number, Number, Number, Number>;

template <class Row>
Taxes fourTaxes(const Row& row)
{
    return {row.tulumaks, row.sotsmaks, row.kp_summa, row.tk_summa};
}

auto figures(const Vmaks& payout)
{
    return std::tuple(payout.ik, payout.lehe_id, payout.kuunr, payout.vmaks, payout.summa, payout.ymar,
                      fourTaxes(payout), payout.smms, payout.tmms, payout.tk_alsum, payout.mvaba);
}

std::string nameOf(const Vmaks& payout)
{
    return "payout " + std::to_string(payout.id) + " of person " + std::to_string(payout.ik) + " in " +
           payout.vmaks.text().toStdString();
}

using PersonMonths = std::map<std::pair<int, Month>, std::vector<Vmaks>>;

/// The journal's payouts of the payment months that are still open, by person and month.
PersonMonths openPersonMonths(Company& company)
{
    PersonMonths months;
    for (const Vmaks& payout : company.table<Vmaks>().all())
        if (payout.vmaks >= company.month())
            months[{payout.ik, payout.vmaks}].push_back(payout);
    return months;
}

/// What a person's payment month is taxed by, read here from the rates, the person's card and the tax-free rows
/// rather than through the rule that taxes payouts, so that a fault of that rule cannot hide itself.
struct MonthTerms {
    Number incomeTax, socialTax, pension, insurance, taxFree;
};

MonthTerms termsOf(Company& company, int ik, Month month)
{
    const auto rates = company.table<Tulumax>()
                           .find(&Tulumax::kuunr, month)
                           .value_or(company.table<Tulumax>().last().value_or(Tulumax()));
    const Kaader card = company.table<Kaader>().lookUp(&Kaader::ik, ik);
    // The month's row, else the person's latest.
    Mvaba taxFree;
    for (const Mvaba& row : company.table<Mvaba>().where(&Mvaba::ik, ik))
        if (taxFree.kuunr != month && (row.kuunr == month || row.kuunr >= taxFree.kuunr))
            taxFree = row;
    const bool paysPension = !card.kpkuup.isEmpty() && card.kpkuup <= month;
    const bool paysInsurance = card.tk_lopp.isEmpty() || month < card.tk_lopp;
    return {rates.tm1, rates.smmaar, paysPension ? rates.kpmaar : 0, paysInsurance ? rates.tkm_t : 0,
            (taxFree.ontr ? rates.mvaba : 0) + taxFree.mvmin};
}

Taxes monthsTaxes(const Vmaks& bases, const MonthTerms& terms)
{
    const Number pension = bases.smms.percent(terms.pension).rounded();
    const Number insurance = bases.tk_alsum.percent(terms.insurance).rounded();
    const Number taxable = std::max<Number>(bases.tmms - pension - insurance - terms.taxFree, 0);
    return {taxable.percent(terms.incomeTax).rounded(), bases.smms.percent(terms.socialTax).rounded(), pension,
            insurance};
}

/// A recipient's row bears the income tax on what was withheld for them before tax, in whole kroons and without the
/// cents of the base, which a debtor's payouts withhold; the recipient's own payouts bear theirs apart.
void checkMonthsTaxedWhole(Company& company, const PersonMonths& months)
{
    for (const auto& [key, rows] : months) {
        const auto& [ik, paymentMonth] = key;
        const auto isRecipients = [](const Vmaks& row) { return row.kellelt != 0; };
        const Vmaks total = payout::totalOf(filtered(rows, [&](const Vmaks& row) { return !isRecipients(row); }));
        EXPECT_EQ(fourTaxes(total), monthsTaxes(total, termsOf(company, ik, paymentMonth)))
            << "the taxes of person " << ik << " in " << paymentMonth.text().toStdString();
        for (const Vmaks& row : filtered(rows, isRecipients))
            EXPECT_EQ(
                fourTaxes(row),
                Taxes(row.tmms.truncated().percent(termsOf(company, ik, paymentMonth).incomeTax).rounded(), 0, 0, 0))
                << "the tax that recipient " << ik << " bears of what person " << row.kellelt << " withheld in "
                << paymentMonth.text().toStdString();
    }
}

/// The bases that a payout's items make, by what each item pays; none when the source of one has gone, as a pay
/// document changed after payment may leave.
std::optional<std::tuple<Number, Number, Number>> basesOfItems(Company& company, const Vmaks& payout,
                                                               const std::vector<Vmdet>& items)
{
    Number social;
    Number income;
    Number insurance;
    for (const Vmdet& item : items) {
        bool taxed[3]{}; // social tax, income tax, insurance
        switch (item.tyyp) {
        case ItemKind::BasePay:
            taxed[0] = taxed[1] = taxed[2] = true;
            break;
        case ItemKind::Pay: {
            const auto pay = company.table<Tasud>().find(&Tasud::id, item.a_id);
            if (!pay)
                return {};
            const Tliik type = company.table<Tliik>().lookUp(&Tliik::id, pay->liik);
            std::tie(taxed[0], taxed[1], taxed[2]) = std::tuple(type.sotsmaks, type.tulumaks, type.tootus);
            break;
        }
        case ItemKind::VacationPay: {
            const auto vacation = company.table<Puhkused>().find(&Puhkused::id, item.a_id);
            if (!vacation)
                return {};
            taxed[0] = taxed[2] = vacation->liik != VacationKind::Additional;
            taxed[1] = true;
            break;
        }
        case ItemKind::DeductionReceived:
            taxed[1] = company.table<Kaader>().lookUp(&Kaader::ik, payout.ik).kptulum;
            break;
        case ItemKind::DeductionWithheld: {
            const auto deduction = company.table<Kinnip>().find(&Kinnip::id, item.a_id);
            if (!deduction)
                return {};
            taxed[1] = deduction->enne_tm;
            break;
        }
        default:
            break;
        }
        social += taxed[0] ? item.brsumma : 0;
        income += taxed[1] ? item.brsumma : 0;
        insurance += taxed[2] ? item.brsumma : 0;
    }
    return std::tuple(social, income, insurance);
}

/// Each payout of the active month: its items add up to its row, and make its bases.
void checkItems(Company& company)
{
    std::map<int, std::vector<Vmdet>> items;
    for (const Vmdet& item : company.table<Vmdet>().all())
        items[item.vm_id].push_back(item);
    for (const Vmaks& payout : company.table<Vmaks>().all()) {
        if (payout.lehe_id == 0 || payout.kuunr != company.month())
            continue;
        const std::vector<Vmdet>& paid = items[payout.id];
        EXPECT_EQ(sum(paid, &Vmdet::brsumma), payout.summa - payout.ymar) << "the items of " << nameOf(payout);
        if (const auto bases = basesOfItems(company, payout, paid)) {
            EXPECT_EQ(std::tuple(payout.smms, payout.tmms, payout.tk_alsum), *bases)
                << "the bases of " << nameOf(payout);
        }
    }
}

/// What annex 1 of the month must hold, by personal code: each resident of the journal with the taxes of their
/// payouts, and the month's corrections.
std::map<QString, Taxes> expectedAnnex(Company& company, Month month, const PersonMonths& months)
{
    const auto persons = keyedBy(company.rowsOfMonth<Ik>(month), &Ik::ik);
    const auto payees = keyedBy(company.rowsOfMonth<Kellele>(month), &Kellele::kellele);
    std::map<QString, Lisa1> lines;
    for (const Parand& correction : company.table<Parand>().where(&Parand::kuunr, month))
        declarations::addAmounts(lines[padLeft(correction.isikukood, 11)], declarations::amountsOf(correction));
    for (const auto& [key, payouts] : months) {
        if (key.second != month)
            continue;
        const auto person = persons.find(key.first);
        const auto payee = payees.find(key.first);
        // A payout of nothing, left on a closed month's sheet, has nothing to declare when its person has gone.
        const bool hasFigures = std::ranges::any_of(payouts, [](const Vmaks& payout) {
            return payout.summa != 0 || fourTaxes(payout) != Taxes() || payout.tmms != 0 || payout.ennetm != 0;
        });
        if (person == persons.end() && payee == payees.end() && !hasFigures)
            continue;
        if (person == persons.end() && payee == payees.end()) {
            ADD_FAILURE() << "person " << key.first << " of the journal of " << month.text().toStdString()
                          << " is neither a person nor a payee of the month";
            continue;
        }
        if (person != persons.end() && !person->second.resi)
            continue;
        const qint64 code = person != persons.end() ? person->second.isikukood : payee->second.isikukood;
        for (const Vmaks& payout : payouts)
            declarations::addAmounts(lines[declarations::codeText(code)], declarations::amountsOf(payout));
    }
    std::map<QString, Taxes> taxes;
    for (const auto& [code, line] : lines)
        taxes[code] = fourTaxes(line);
    return taxes;
}

/// Only the active month can be declared: later payment months are declared once the month change reaches them.
void checkDeclaration(Company& company, const PersonMonths& months)
{
    const Month month = company.month();
    std::map<QString, Taxes> declared;
    for (const Lisa1& line : declarations::mergeLines(declarations::workLines(company, month)))
        declared[line.isikukood] = fourTaxes(line);
    EXPECT_EQ(declared, expectedAnnex(company, month, months))
        << "annex 1 of " << month.text().toStdString() << " against its journal";
}

/// What the active month's payouts of each debtor withheld before tax for each taxed payee of the register of payees,
/// by debtor, payment month and payee.
std::map<std::tuple<int, Month, int>, Number> withheldForTaxedPayees(Company& company)
{
    const registers::Recipients recipients(company);
    const auto deductions = keyedBy(company.table<Kinnip>().all(), &Kinnip::id);
    const auto payouts = keyedBy(company.table<Vmaks>().all(), &Vmaks::id);
    std::map<std::tuple<int, Month, int>, Number> withheld;
    for (const Vmdet& item : company.table<Vmdet>().all()) {
        const auto deduction = deductions.find(item.a_id);
        const auto payout = payouts.find(item.vm_id);
        if (item.tyyp != ItemKind::DeductionWithheld || deduction == deductions.end() || payout == payouts.end() ||
            payout->second.lehe_id == 0 || payout->second.kuunr != company.month())
            continue;
        const registers::Recipient payee = recipients.of(deduction->second);
        if (payee.kind == registers::Recipient::Kind::Payee && payee.taxed && deduction->second.enne_tm)
            withheld[{payout->second.ik, payout->second.vmaks, payee.number}] -= item.brsumma;
    }
    std::erase_if(withheld, [](const auto& entry) { return entry.second.isZero(); });
    return withheld;
}

/// A taxed payee's rows of the journal, which are declared, hold what the debtors' payouts now withhold for them.
void checkPayeesRows(Company& company)
{
    std::map<std::tuple<int, Month, int>, Number> rows;
    for (const Vmaks& row : company.table<Vmaks>().all())
        if (payout::isRecipientsRow(row) && row.lehe_id == 0 && row.kuunr == company.month() && !row.tmms.isZero())
            rows[{row.kellelt, row.vmaks, row.ik}] += row.tmms;
    EXPECT_EQ(rows, withheldForTaxedPayees(company)) << "the taxed payees' rows against what the payouts withheld";
}

/// What a payout passes on to payees of the register of payees, as its bank file sends it: by deduction, the payee
/// and the amount less the tax that the payee bears. A net below zero did not cover it, and the files leave it out.
std::map<int, std::pair<int, Number>> passedOnBy(Company& company, const Vmaks& payout)
{
    if (payout.net() < 0)
        return {};
    const registers::Recipients recipients(company);
    const payout::PayeesTax taxes(company, payout.ik, payout.vmaks);
    std::map<int, std::pair<int, Number>> passed;
    for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::vm_id, payout.id))
        if (const auto deduction = company.table<Kinnip>().find(&Kinnip::id, item.a_id);
            item.tyyp == ItemKind::DeductionWithheld && !item.brsumma.isZero() && deduction && deduction->kellele != 0)
            if (const registers::Recipient payee = recipients.of(*deduction); !payee.isPerson())
                passed[item.a_id] = {payee.number, -item.brsumma - taxes.of(payout.id, item.a_id)};
    return passed;
}

/// What the month's bank files have been marked as carrying, in either model.
QString sentRecord(Company& company)
{
    QStringList marks;
    if (company.on_vma()) {
        for (const payout::Carried& carried : payout::carriedToBank(company))
            marks << QString("%1/%2").arg(carried.payout).arg(carried.deduction);
        for (const int sheet : payout::sentSheets(company))
            marks << QString("sheet %1").arg(sheet);
    } else {
        const SentToBank sent = company.settings<SentToBank>().of(company.month());
        marks << sent.isikud.simplified() << sent.kinnip.simplified();
        for (const Avanss& interim : company.table<Avanss>().where(&Avanss::saadetud, true))
            marks << QString("interim %1").arg(interim.recno);
    }
    marks.removeAll(QString());
    return marks.join(u' ');
}

/// The files of the folder that a bank or the tax office is given, by name.
std::map<QString, QByteArray> outgoingFiles(Company& company)
{
    std::map<QString, QByteArray> files;
    const QDir folder(company.folder().path());
    for (const QString& name : folder.entryList({"*.txt", "*.xml", "*.imp"}, QDir::Files))
        files[name] = storage::readFile(folder.filePath(name));
    return files;
}

/// A bank file is on disk only with its marks: one that a step made or rewrote came with marks stored in that step,
/// unless it pays again what was marked before. A draft that is given up never stays behind.
void checkBankFiles(Company& company, const std::map<QString, QByteArray>& before, const QString& markedBefore)
{
    const QRegularExpression draft(R"(\.\d+-\d+\.new$)");
    for (const QString& name : QDir(company.folder().path()).entryList(QDir::Files))
        if (draft.match(name).hasMatch())
            ADD_FAILURE() << "the draft " << name.toStdString() << " was left behind";
    const QString marked = sentRecord(company);
    for (const auto& [name, bytes] : outgoingFiles(company))
        if (const auto was = before.find(name);
            !bytes.trimmed().isEmpty() && (was == before.end() || was->second != bytes)) {
            EXPECT_TRUE(marked != markedBefore || !markedBefore.isEmpty())
                << "the file " << name.toStdString() << " is on disk without its marks";
        }
}

Number owedOn(const std::vector<bank::Kanne>& postings, int line)
{
    return sum(postings,
               [&](const bank::Kanne& posted) { return posted.jrk == line ? posted.kreedit - posted.deebet : 0; });
}

/// Once a payout-model month is paid exactly, its ledger clears the wage debt: what it credits less what it withholds
/// is what the nets paid, with what the payouts withheld before tax for payees outside the staff, less the tax that
/// these bear, which the ledger does not post apart. Each liability is the journal's; the employer's insurance is of
/// the journal's insured base, rounded by account and department.
void checkLedger(Company& company)
{
    const payout::Books books(company);
    if (!company.on_vma() || !bank::postingsRefusal(company).isEmpty() ||
        std::ranges::any_of(company.table<Ik>().all(), [&](const Ik& person) {
            return payout::payoutStatus(books.accrualsOf(person.ik)) != PayoutStatus::Paid;
        }))
        return;
    const registers::Recipients recipients(company);
    const auto journal = company.table<Vmaks>().where(&Vmaks::kuunr, company.month());
    Number paid;
    Number insuredBase;
    Taxes taxes;
    for (const Vmaks& row : journal) {
        std::get<0>(taxes) += row.tulumaks;
        if (payout::isRecipientsRow(row)) {
            paid -= row.tulumaks;
            continue;
        }
        paid += row.net();
        insuredBase += row.tk_alsum;
        std::get<1>(taxes) += row.sotsmaks;
        std::get<2>(taxes) += row.kp_summa;
        std::get<3>(taxes) += row.tk_summa;
        for (const Vmdet& item : company.table<Vmdet>().where(&Vmdet::vm_id, row.id))
            if (const auto deduction = company.table<Kinnip>().find(&Kinnip::id, item.a_id);
                item.tyyp == ItemKind::DeductionWithheld && deduction && deduction->enne_tm &&
                !recipients.of(*deduction).isPerson())
                paid -= item.brsumma;
    }
    const auto postings = bank::moodusta(company);
    EXPECT_EQ(owedOn(postings, 5) + owedOn(postings, 6), paid) << "the wage debt against the nets paid";
    EXPECT_EQ(Taxes(owedOn(postings, 9), owedOn(postings, 15), 0, 0),
              Taxes(std::get<0>(taxes), std::get<1>(taxes).rounded(), 0, 0))
        << "the income and social tax owed against the journal";
    const auto lines =
        std::ranges::count_if(postings, [](const bank::Kanne& line) { return line.jrk == 20 || line.jrk == 21; });
    const Number rate = company.table<Tulumax>().lookUp(&Tulumax::kuunr, company.month()).tkm_a;
    EXPECT_LE((owedOn(postings, 22) - insuredBase.percent(rate)).abs(), Number(static_cast<int>(lines) + 1) / 2)
        << "the employer's unemployment insurance against the journal's insured base";
}

/// Each item of the active accrual-model month's record of what left, as text: kind, number, amount and file.
QStringList leftItems(Company& company)
{
    const SentToBank record = company.settings<SentToBank>().of(company.month());
    QStringList items;
    for (const auto& [kind, text] : {std::pair("wage", record.isikud), {"deduction", record.kinnip}})
        for (const SentItem& item : SentToBank::itemsIn(text))
            items
                << QString("%1 %2 %3 %4").arg(kind).arg(item.number).arg(item.amount.value_or(-1).toString(2), item.by);
    return items;
}

/// What the accrual-model calculation table holds against what a calculation made afresh gives, and against what left.
void checkAccrualMonth(Company& company)
{
    const auto left = registers::leftTheCompany(company);
    for (const Tariif& row : company.table<Tariif>().all()) {
        const registers::LeftTheCompany& gone = lookUp(left, row.ik);
        if (!row.atd && !gone.anything())
            continue;
        const accrual::Calculation fresh = accrual::calculatedAfresh(company, row);
        const std::string whose = "person " + std::to_string(row.ik);
        EXPECT_FALSE(fresh.changesWhatLeft) << whose << ": " << fresh.changesWhatLeft.text.toStdString();
        if (gone.wageLeft()) {
            EXPECT_FALSE(fresh.isRefused()) << whose << ", whose wage left, could not be calculated again";
        }
        if (!fresh.isRefused() && row.atd) {
            EXPECT_EQ(std::tuple(fresh.row.brutopalk, fresh.row.tulumaks, fresh.row.palk_sum),
                      std::tuple(row.brutopalk, row.tulumaks, row.palk_sum))
                << whose << ", marked calculated, against a calculation made afresh";
        }
        // Once, by bank or in cash, at what the calculation holds.
        EXPECT_LE(gone.byBank.size() + (gone.inCash ? 1 : 0), 1U) << whose << "'s wage left more than once";
        for (const SentItem& item : gone.byBank)
            EXPECT_EQ(item.amount, row.palk_sum) << whose << "'s wage in " << item.by.toStdString();
        if (gone.inCash) {
            EXPECT_EQ(gone.inCash->amount, row.palk_sum) << whose << "'s wage in cash";
        }
    }
}

} // namespace

BooksCheck::BooksCheck(Company& company) : company_(company)
{
    remember();
}

bool BooksCheck::operator()(const std::string& step)
{
    SCOPED_TRACE("after " + step);
    const auto failures = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    const int failuresBefore = failures();
    const PersonMonths months = openPersonMonths(company_);
    // The accrual engine taxes its rows by the calculation, which the check below makes afresh.
    if (company_.on_vma())
        checkMonthsTaxedWhole(company_, months);
    checkItems(company_);
    checkDeclaration(company_, months);
    if (company_.on_vma())
        checkPayeesRows(company_);
    const auto journal = keyedBy(company_.table<Vmaks>().all(), &Vmaks::id);
    for (const auto& [id, payout] : fixed_) {
        const auto now = journal.find(id);
        if (now == journal.end()) {
            ADD_FAILURE() << nameOf(payout) << ", sent to the bank or closed, is gone";
        } else {
            EXPECT_EQ(figures(now->second), figures(payout)) << nameOf(payout) << ", sent to the bank or closed";
        }
    }
    for (const auto& [id, passed] : passedOn_)
        if (const auto now = journal.find(id); now != journal.end() && now->second.kuunr == company_.month()) {
            EXPECT_EQ(passedOnBy(company_, now->second), passed)
                << "what " << nameOf(now->second) << " passed on to payees, as the bank was sent it";
        }
    checkBankFiles(company_, outgoing_, marked_);
    checkLedger(company_);
    if (!company_.on_vma()) {
        checkAccrualMonth(company_);
        const QStringList now = leftItems(company_);
        for (const QString& item : left_[company_.month()])
            EXPECT_TRUE(now.contains(item)) << "what left the company is no longer recorded: " << item.toStdString();
        left_[company_.month()] = now;
    }
    remember();
    return failures() == failuresBefore;
}

void BooksCheck::renumbered(int from, int to)
{
    for (auto& [id, payout] : fixed_)
        if (payout.ik == from)
            payout.ik = to;
}

void BooksCheck::remember()
{
    outgoing_ = outgoingFiles(company_);
    marked_ = sentRecord(company_);
    const auto sheets = keyedBy(company_.table<Vmleht>().all(), &Vmleht::id);
    for (const Vmaks& payout : company_.table<Vmaks>().all()) {
        const auto sheet = sheets.find(payout.lehe_id);
        const bool sent = sheet != sheets.end() && sheet->second.saadetud;
        if (payout.id != 0 && (sent || payout.vmaks < company_.month() || payout.kuunr < company_.month()))
            fixed_.try_emplace(payout.id, payout);
        if (sent && payout.kuunr == company_.month() && !passedOn_.contains(payout.id))
            passedOn_.emplace(payout.id, passedOnBy(company_, payout));
    }
}

} // namespace tolvik
