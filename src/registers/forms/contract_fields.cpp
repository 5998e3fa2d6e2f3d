/*
 * Holds a contract while a card edits it, in a form that suits the card better than the stored
 * one. The constructor takes the stored values apart, the add methods lay out fields that write
 * into the members, and `contract()` puts a row together again. The fields and their handlers
 * refer to this object, so it must outlive the card and stay where it is.
 */
#include "registers/forms/contract_fields.h"

#include "records/codes.h"
#include "registers/contracts.h"
#include "registers/forms/choices.h"

namespace tolvik::registers {

using namespace widgets;

// A stored supplement of 0.15 is edited as 15. A new contract starts with its vacation basis
// unchosen, which the list in `addVacation` does not offer, so the user has to pick one.
ContractEntry::ContractEntry(const Leping& opened)
    : row(opened), taxFree(opened.usesTaxFreeMinimum()), supplementPercent(opened.td_tasu * 100),
      amount(basisAmount(opened.tasuliik) ? opened.*basisAmount(opened.tasuliik) : 0),
      vacationBasis_(opened.recno == 0  ? VacationBasis::Unchosen
                     : opened.puhk_ting ? VacationBasis::FixedPay
                                        : VacationBasis::Average)
{
}

Leping ContractEntry::contract() const
{
    Leping stored = row;
    stored.tvliik = taxFree ? "tr" : "yk";
    stored.td_tasu = supplementPercent / 100;
    stored.puhk_ting = vacationBasis_ == VacationBasis::FixedPay;
    // Clearing comes before the amount is written, so a contract changed from a salary of 1200 to
    // 8 an hour keeps only the 8. Without base pay there is no field to write.
    clearOtherAmounts(stored);
    if (const auto field = basisAmount(stored.tasuliik))
        stored.*field = amount;
    return stored;
}

void ContractEntry::addDates(Panel& panel)
{
    // One to a line: side by side they made the card wider than a screen of 800 pixels.
    panel.text("Dokumendi number:", row.doknr, 10);
    panel.date("Palgakokkuleppe algus:", row.palkdate);
    Panel& period = panel.row();
    period.date("Lepingu algus:", row.algus);
    // Null until this has run, so a card that uses `endField` must add the dates first.
    endField = &period.date("Lepingu lõpp:", row.lopp);
}

void ContractEntry::addPostings(Panel& panel, Company& company)
{
    codeWithName(panel, "Konto:", row.konto, accountChoices(company));
    codeWithName(panel, "Osakond:", row.osakond, departmentChoices(company));
    codeWithName(panel, "Puhkusetasu konto:", row.p_konto, accountChoices(company));
    codeWithName(panel, "Puhkusetasu osakond:", row.p_osakond, departmentChoices(company));
}

void ContractEntry::addOccupation(Panel& panel, Company& company)
{
    Panel& line = panel.row();
    line.choice("Amet (nimetus,kood,grupp):", row.amkood, occupationChoices(company));
    line.shown("", [this] { return row.amkood; }).blankZero();
    line.shown("", [this, &company] { return company.table<Ametid>().lookUp(&Ametid::amkood, row.amkood).amgrupp; })
        .width(2);
}

void ContractEntry::addBasePay(Panel& panel, const Action& changed)
{
    // Indexed by the number of the `PayBasis`, so the order must follow the enum. A number past
    // the end gives an empty caption.
    static const QStringList amountCaptions{"",
                                            "Miinimumpalga kordaja:", "Kuupalk:", "Lepingusumma:", "Tunnitasu tariif:"};
    const Choices bases{{PayBasis::MinimumWageMultiple, "Miinimumpalga kordne"},
                        {PayBasis::Salary, "Kuupalk"},
                        {PayBasis::ContractSum, "Lepingusumma"},
                        {PayBasis::Hourly, "Tunnitasu"},
                        {PayBasis::NoBasePay, "Põhitasu puudub"}};
    panel.choice("Põhitasu:", row.tasuliik, bases).required().onChange([this, changed] {
        // The old amount means nothing on the new basis, and it must be gone before `changed`
        // reads it.
        amount = 0;
        changed();
    });
    panel.amount("Summa:", amount, 6)
        .labelled([this] { return amountCaptions.value(static_cast<int>(row.tasuliik)); })
        .enabledWhen([this] { return basisAmount(row.tasuliik) != nullptr; })
        .onChange(changed);
}

void ContractEntry::addVacation(Panel& panel)
{
    panel
        .choice("Puhkusetasu alus:", vacationBasis_,
                {{VacationBasis::FixedPay, "Lepingujärgne püsitasu"}, {VacationBasis::Average, "Keskmine päevatasu"}})
        .required();
    Panel& owed = panel.row();
    owed.date("Puhkusekohustuse algus:", row.puhkdate);
    owed.integer("Puhkusepäevade arv:", row.puhkpvi, 3);
}

} // namespace tolvik::registers
