/*
 * Edits a person's contract and base pay on one card and stores the two together. The contract
 * half fills entry_ and the other half hours_; the resulting row is not kept but computed from
 * both by basePay() whenever a note, a warning or the save needs it. Saving first applies an end
 * date, then asks for consent if that empties the month, and last calls saveBasePay, which may
 * still refuse. det_lep opens the card under a lock on the person.
 */
#include "months/calendar.h"
#include "payout/base_pay.h"
#include "payout/forms/programs.h"
#include "registers/forms/contract_fields.h"
#include "registers/persons.h"
#include "widgets/messages.h"

namespace tolvik::payout {
namespace {

using namespace widgets;

QString basisText(const Leping& contract, const Number& minimumWage)
{
    switch (contract.tasuliik) {
    case PayBasis::MinimumWageMultiple:
        return "miinimumpalk " + formatted(minimumWage) + " korda " + formatted(contract.minp_x);
    case PayBasis::Salary:
        return "kuupalk " + formatted(contract.kuupalk);
    case PayBasis::ContractSum:
        return "Lepingujärgne püsitasu " + formatted(contract.lep_sum);
    case PayBasis::Hourly:
        return "tunnitasu " + formatted(contract.tunni_t);
    default:
        return "puudub ";
    }
}

// Shown from two places: when applyEnd finds the person paid, and when saveBasePay finds it only
// while storing.
void refuseEnding()
{
    messageBox("Lepingut ei saa märkida lõppenuks, kuna jooksvas kuus on sellele isikule tehtud väljamakse.", "Teade",
               Mark::Warning);
}

class BasePayCard {
public:
    // An `ik` of 0 starts a new contract, whose person is chosen on the card. Its hours come from
    // the calendar: with a normtund of 168, pohitund starts at 168 too, or at 0 when y_nulltund is
    // set. Without a calendar for the month, all of them start from a blank one.
    BasePayCard(Company& company, int ik, const std::vector<Ik>& candidates)
        : company_(company), month_(months::activeMonth(company).value_or(Kalender())),
          opened_(ik == 0 ? Leping{.tvliik = "tr", .osaline = true}
                          : company.table<Leping>().find(&Leping::ik, ik).value_or(Leping{.ik = ik})),
          entry_(opened_),
          hours_(ik == 0 ? Pohip{.normtund = month_.normtund,
                                 .pohitund = company.settings<Yparms>().y_nulltund ? 0 : month_.normtund,
                                 .toopaevi = month_.toopaevi}
                         : company.table<Pohip>().lookUp(&Pohip::ik, ik))
    {
        if (ik == 0)
            card_.choice("Isik:", entry_.row.ik, choicesOf(candidates, &Ik::ik, &Ik::listName, &Ik::ik))
                .onChange([this] { showTitle(); });
        Panel& halves = card_.row();
        addContract(halves.group("Tööleping"));
        addBasePay(halves.group("Põhipalk"));
        showTitle();
        card_.onOpen([this] { warn(); });
        card_.saveKey("Ctrl+Return");
        card_.saveWhen([this] { return entry_.row.ik != 0; });
        card_.onSave([this] { return save(); });
    }

    void run() { card_.run(); }

private:
    Pohip basePay() const
    {
        return earnedIn(company_.month(), entry_.contract(),
                        arvuta(entry_.contract(), hours_, month_.min_palk, books_.kroonix()));
    }
    bool hasEnded() const { return entry_.row.endedBefore(company_.month()); }

    void showTitle()
    {
        const auto person = company_.table<Ik>().find(&Ik::ik, entry_.row.ik);
        card_.setTitle(person ? person->listName() + ' ' + QString::number(person->ik) : "Töölepingu lisamine");
    }

    // Only tells the user; neither the change nor the save is held back by it.
    void warn()
    {
        if (fallsBelowPaid(books_, basePay()))
            messageBox("Väljamakstud summa ületab arvestatud summa!", "Hoiatus", Mark::Warning);
    }

    /// Clears the hours of a contract that has ended; false when it may not end.
    bool applyEnd()
    {
        if (!hasEnded())
            return true;
        if (isPaidThisMonth(company_, entry_.row.ik)) {
            refuseEnding();
            // The refused date must not stay in the entry, or basePay() would go on treating the
            // contract as ended.
            entry_.row.lopp = opened_.lopp;
            return false;
        }
        hours_.pohitund = hours_.toopaevi = 0;
        return true;
    }

    void addContract(Panel& panel)
    {
        panel.check("Tööraamatuga (sots.maksu arvutamisel)", entry_.row.osaline);
        entry_.addDates(panel);
        entry_.endField->onLeave([this](const Value& old) {
            // An unchanged date may be left without a check, so tabbing through the field of a
            // contract that ended long ago neither refuses nor clears hours.
            return old == Value(entry_.row.lopp) || applyEnd() ? Leave::Allow : Leave::Stay;
        });
        entry_.addOccupation(panel, company_);
        entry_.addBasePay(panel, [this] { warn(); });
        entry_.addPostings(panel, company_);
        entry_.addVacation(panel);
        Panel& last = panel.row();
        last.number("Puhkusereservi %:", entry_.row.prsv_prc, 3, 2);
        last.amount("Avanss:", entry_.row.avanss, 6);
    }

    void addBasePay(Panel& panel)
    {
        panel.number("Normtunde:", hours_.normtund, 3, 2).onChange([this] { warn(); });
        panel.number("Põhitunde:", hours_.pohitund, 3, 2).onChange([this] { warn(); });
        panel.integer("Tööpäevi:", hours_.toopaevi, 2).room(5);
        panel.integer("Palgata puhkuse päevi:", hours_.pp_paevi, 2).room(5);
        // On a line of its own: the longer bases would widen the card past a screen of 800 pixels.
        panel.note([this] { return "Põhipalk:\n" + basisText(entry_.contract(), month_.min_palk); });
        panel.note([this] { return "Tunnihinne: " + formatted(basePay().pohi_th); });
        panel.heading([this] { return "Summa: " + formatted(basePay().brutopalk); });
    }

    bool save()
    {
        // Checked again although the end field has its own check: that one skips an unchanged
        // date, and the person may have been paid since.
        if (!applyEnd())
            return false;
        card_.refresh();
        // Asked only when this card moved the end date; a contract that was opened with it has had
        // its month emptied or never filled by this change.
        if (hasEnded() && entry_.row.lopp != opened_.lopp &&
            !teade4("Lepingu lõpukuupäev on aktiivsest kuust varasem, seetõttu kustutatakse selle isiku jooksvas kuus "
                    "arvestatud tasud ja kinnipidamised",
                    "Kas soovite jätkata?"))
            return false;
        warn();
        // False from saveBasePay means that a payment arrived after applyEnd had looked; the comma
        // expression shows the notice and still yields false.
        return saveBasePay(company_, entry_.contract(), opened_, basePay()) || (refuseEnding(), false);
    }

    // Members are initialised in this order: entry_ is built from opened_, and hours_ reads
    // month_, so neither may move above what it reads.
    Company& company_;
    const Books books_{company_};
    const Kalender month_;
    const Leping opened_;
    registers::ContractEntry entry_;
    Pohip hours_;
    Card card_{{}, "&Salvesta", "&Katkesta"};
};

} // namespace

void det_lep(Company& company, int ik, const std::vector<Ik>& candidates)
{
    // The lock lasts as long as the card is open; without it no card appears.
    if (const Guard lock = registers::lockPerson(company, ik))
        BasePayCard(company, ik, candidates).run();
}

} // namespace tolvik::payout
