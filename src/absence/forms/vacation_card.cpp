/*
 * The card on which a vacation or a compensation is entered, changed or looked at. The fields
 * write into the card's own VacationDraft, whose methods recalculate the rate, shares and pay, and
 * the shown values are read back from there. Which panels exist depends on the kind and page of
 * the draft when the card opens, while visibility and editing follow the draft during typing.
 * Saving hands the draft to saveVacation, and editVacation prints the result. Viewing uses the
 * same card with editing switched off.
 */
#include "absence/forms/vacation_card.h"

#include "absence/days.h"
#include "absence/forms/pictures.h"
#include "absence/layouts/layouts.h"
#include "records/accrual.h"
#include "registers/persons.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"
#include "widgets/window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLayout>

namespace tolvik::absence {
namespace {

using namespace widgets;

class VacationCard : public Card {
public:
    VacationCard(Company& company, const VacationDraft& draft, bool editable)
        : Card(titleOf(draft.row.liik)), company_(company), draft_(draft), editable_(editable),
          interimAllowed_(vacation_.vmaksk1 == vacation_.vmakskuu && vacation_.liik != VacationKind::Additional)
    {
        // Only an editable card recalculates; a vacation that is merely looked at shows its stored
        // figures.
        if (editable)
            draft_.recalculate();
        // Decided once, after the recalculation: if no rate was found for additional leave, it
        // must be typed. Tested live, the condition would turn false with the first digit and lock
        // the field.
        rateTyped_ = draft_.page() == VacationPage::Additional && vacation_.ptasu.isZero();
        dialog().setWindowIcon(plainPictureOf(vacation_.liik));
        heading(company.table<Ik>().lookUp(&Ik::ik, vacation_.ik).listName());
        Panel& inputs = column().enabledWhen([editable] { return editable; });
        addPeriod(inputs);
        addPayout(inputs);
        if (draft_.hasBase())
            addBase();
        addRate();
        if (!draft_.isCompensation())
            addShares();
        addResult();

        onKey("Alt+0", [this] {
            if (!draft_.maxstr.isEmpty())
                company_.user().notify(draft_.maxstr);
        });
        saveWhen([this] { return editable_ && draft_.canSave(); });
        onSave([this] {
            // The last entry is taken in only now, and may have undone the vacation.
            if (!draft_.canSave())
                return false;
            // A refused save leaves the card open with the entries intact. The member saved is
            // filled just before the only return of true, so after a successful run it always has
            // a value.
            SavedVacation stored = saveVacation(company_, draft_);
            if (stored.refusal) {
                teade2(stored.refusal.text);
                return false;
            }
            saved = std::move(stored);
            return true;
        });
    }

    std::optional<SavedVacation> saved;

private:
    bool asksForDay() const { return editable_ && draft_.isCompensation() && draft_.tehadat; }
    bool takesCorrections() const { return editable_ && draft_.hasPeriod(); }

    void addPeriod(Panel& panel)
    {
        if (asksForDay()) {
            // Without days the field starts at 0, which means that no day has been given;
            // otherwise it shows the day of the contract's puhkdate.
            day_ = vacation_.paevi == 0 ? 0 : draft_.contract.puhkdate.day();
            Panel& line = panel.row();
            dayField_ = &line.integer(company_.on_vma() ? "Töölepingu lõpu kuupäev" : "Päev", day_, 2).onLeave([this] {
                return leaveDay();
            });
            line.note([this] { return vacation_.vmaksk1.title(); });
        } else if (!draft_.isCompensation()) {
            panel.date("Algus", vacation_.algus).onLeave([this](const Value& old) {
                return leaveStart(old.as<QDate>());
            });
        }
        Field& days = panel.integer("Puhkusepäevade arv", vacation_.paevi, 3)
                          .onLeave([this] { return leaveDays(); })
                          .onChange([this] { draft_.recalculate(); });
        // A compensation may have negative days. While the user is in the field it stays enabled,
        // because each change recalculates the draft and could otherwise disable it in the middle
        // of typing. Where a day is asked for, the days open only once daysTyped_ is set.
        if (draft_.isCompensation())
            days.enabledWhen([this, field = &days] {
                    return field->hasFocus() || ((!asksForDay() || daysTyped_) && !draft_.isOverdrawn());
                })
                .allowNegative();
        else
            panel.shown("Lõpp", [this] { return vacation_.lopp; });
    }

    Leave leaveStart(QDate former)
    {
        // An unchanged start passes before the month check, so a user can move through the field
        // without being stopped.
        if (vacation_.algus == former)
            return Leave::Allow;
        // With June 2003 active, starts from 01.06.2003 to 31.07.2003 are accepted.
        if (!company_.month().contains(vacation_.algus) && !(company_.month() + 1).contains(vacation_.algus)) {
            messageBox("Puhkust saab teha ainult aktiivsesse või sellele järgnevasse kuusse!", "Teade", Mark::Warning);
            return Leave::Stay;
        }
        draft_.startChanged(former);
        return Leave::Allow;
    }

    Leave leaveDays()
    {
        if (vacation_.paevi != 0)
            return Leave::Allow;
        // Zero days are not accepted here, but where a day is asked for the user is led to that
        // field, as the days can be counted from it.
        if (dayField_)
            dayField_->focus();
        return Leave::Stay;
    }

    Leave leaveDay()
    {
        const Month month = vacation_.vmaksk1;
        // A day such as 31 in June would give an invalid date to compensateUntil.
        if (day_ > month.days())
            return Leave::Stay;
        // The state is taken before the calculation, which may change it. The base is hidden for
        // an overdrawn compensation, so the window needs a new height only when the state flips.
        const bool wasOverdrawn = draft_.isOverdrawn();
        if (day_ != 0)
            draft_.compensateUntil({month.year(), month.month(), day_});
        if (draft_.isOverdrawn() != wasOverdrawn)
            fit();
        // Once set, this stays set: after a day of 0 or a count of 0 days the user may type the
        // days, and a later day does not close the field again.
        daysTyped_ = daysTyped_ || day_ == 0 || vacation_.paevi == 0;
        return Leave::Allow;
    }

    /// Shows or hides the base at once, and takes the height of what is shown.
    void fit()
    {
        // The order matters: refresh changes what is visible, the posted layout requests are then
        // delivered, and the layout is activated. Only after that does sizeHint describe the new
        // contents; read earlier, it could give the former height. The width stays as the user
        // left it.
        refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialog().layout()->activate();
        dialog().resize(dialog().width(), dialog().sizeHint().height());
    }

    /// In the payout model the payout sheets decide when a vacation is paid.
    void addPayout(Panel& panel)
    {
        if (company_.on_vma())
            return;
        const Month month = vacation_.vmakskuu;
        const Tariif calculation = company_.table<Tariif>().lookUp(&Tariif::ik, vacation_.ik);
        // The month can be chosen only while the payout still lies in the accounting month and the
        // calculation has different values in vmaks and kuunr.
        const bool choosable = calculation.vmaks != calculation.kuunr && vacation_.vmaksk1 == month;
        panel.choice("Väljamaksu kuu", vacation_.vmaksk1, {{month, month.title()}, {month + 1, (month + 1).title()}})
            .required()
            .enabledWhen([choosable] { return choosable; })
            .onChange([this] {
                // An interim payout needs a payout in the accounting month. Choosing the next
                // month clears the tick, and choosing the first again allows it but does not set
                // it back.
                interimAllowed_ = vacation_.vmaksk1 == vacation_.vmakskuu;
                draft_.tee_vv = draft_.tee_vv && interimAllowed_;
                draft_.recalculate();
            });
        panel.check("Tehakse vahepealne väljamakse", draft_.tee_vv)
            .enabledWhen([this] { return interimAllowed_; })
            .visibleWhen([this] { return !draft_.isOverdrawn(); });
    }

    void addBase()
    {
        Panel& panel = column().visibleWhen([this] { return !draft_.isOverdrawn(); });
        // The grid edits the draft's base in place, so the draft only has to be told that
        // something changed.
        const auto changed = [this](BaseMonth&) { draft_.baseChanged(); };
        auto& grid = panel.grid(draft_.base);
        grid.showRows(baseLength);
        grid.enabledWhen([this] { return takesCorrections(); });
        grid.column("Kuu", &BaseMonth::title).width(15);
        grid.column("Brutopalk", &BaseMonth::tulu).editable(8).width(11).onChange(changed);
        grid.column(baseDaysHeading(vacation_), &BaseMonth::kal).editable(2).onChange(changed);
        Panel& totals = panel.row();
        totals.shown("Kokku", [this] { return sum(draft_.base, &BaseMonth::tulu); });
        totals.shown("päevi", [this] { return sum(draft_.base, &BaseMonth::kal).toInt(); });
    }

    void addRate()
    {
        Panel& line = row();
        // Up to the end of 2001 the line shows how the rate came about: an average of 420 for a
        // working day, times 5/7, gives 300 for a vacation day.
        if (draft_.hasBase() && paysByWorkingDays(vacation_.vmakskuu)) {
            line.shown("Keskmine tööpäevatasu", [this] { return averagePay(draft_.base); });
            line.note("* 5/7   =");
        }
        line.amount("Keskmine päevatasu", vacation_.ptasu)
            .editableWhen([this] { return editable_ && (rateTyped_ || draft_.isOverdrawn()); })
            .onChange([this] { draft_.split(); });
    }

    void addShares()
    {
        const bool byHours = draft_.page() == VacationPage::FixedPay;
        auto& shares = grid(draft_.shares);
        shares.showRows(3);
        // Two grids would share the height evenly, and push base months out of sight.
        shares.widget()->setMaximumHeight(shares.widget()->fontMetrics().height() * 6);
        shares.enabledWhen([this] { return takesCorrections(); });
        shares.column("Kuu", [](const Pjaotus& share) { return share.kuunr.title(); }).width(15);
        // Until 2001 the holidays and working days could be corrected by hand, until the split runs again.
        const bool typed = draft_.page() == VacationPage::OldAverage;
        auto holidays = shares.column("Riigipühi", &Pjaotus::rpyh);
        shares.column("Puhk.päevi", &Pjaotus::ppaevi);
        auto workingDays = shares.column("Tööpäevi", &Pjaotus::tpaevi);
        if (typed) {
            holidays.editable(2);
            workingDays.editable(2);
        }
        if (byHours) {
            // With fixed pay the hours decide the sums, so a change to either column runs the
            // split again.
            const auto changed = [this](Pjaotus&) { draft_.split(); };
            shares.column("Norm.summa", &Pjaotus::nsumma);
            shares.column("Norm.tunde", &Pjaotus::ntunnid).editable(4).onChange(changed);
            shares.column("Teg.tunde", &Pjaotus::ttunnid).editable(4).onChange(changed);
        }
        shares.column("Summa", &Pjaotus::summa).width(11);
    }

    void addResult()
    {
        Panel& totals = row();
        totals.shown("Kokku", [this] { return vacation_.tasu; });
        // A compensation has no month shares, and on the page for fixed pay the hours take the
        // place of these day counts.
        if (!draft_.isCompensation() && draft_.page() != VacationPage::FixedPay) {
            totals.shown("riigipühi", [this] { return vacation_.rpyhad; });
            totals.shown("puhk.päevi", [this] { return sum(draft_.shares, &Pjaotus::ppaevi).toInt(); });
            totals.shown("tööpäevi", [this] { return vacation_.tpaevi; });
        }
        if (company_.on_vma())
            return;
        // For an overdrawn compensation neither the tax nor the net pay is shown.
        const auto taxed = [this] { return !draft_.isOverdrawn(); };
        shown("Tulumaks", [this] { return vacation_.tulumaks; }).visibleWhen(taxed);
        shown("Väljamaks", [this] { return netOf(vacation_); }).visibleWhen(taxed);
    }

    Company& company_;
    VacationDraft draft_;
    // Refers to the row inside the card's own draft, so the draft's calculations show at once and
    // the caller's draft stays untouched. It has to be declared after draft_ and before
    // interimAllowed_, as members are initialised in the order of their declaration.
    Puhkused& vacation_ = draft_.row;
    bool editable_;
    bool interimAllowed_;
    bool rateTyped_ = false;
    /// A compensation's days are typed in place of being counted up to `day_`.
    bool daysTyped_ = false;
    int day_ = 0;
    // Stays null unless the card asks for the day of a compensation, so it is tested before use.
    Field* dayField_ = nullptr;
};

} // namespace

std::optional<int> editVacation(Company& company, const VacationDraft& draft)
{
    // Days can be counted up to a date only from an entitlement in the contract, so this is
    // checked before the lock is taken and the card opens. An empty result is also given when the
    // lock is not obtained or the card is cancelled.
    if (draft.isCompensation() && draft.tehadat && !hasEntitlement(draft.contract)) {
        teade5("Selle isiku töölepingus on määramata\n"
               "puhkusekohustuse alguse kuupäev või \n"
               "puhkusepäevade arv.\n"
               "Puhkuse kompensatsiooni ei saa ilma \n"
               "nende andmeteta arvutada!");
        return std::nullopt;
    }
    // While the card is open, the other copies may not change the person's absences.
    const Guard lock = registers::lockPerson(company, draft.row.ik);
    if (!lock)
        return std::nullopt;
    VacationCard card(company, draft, true);
    if (!card.run())
        return std::nullopt;
    // A compensation can be saved with negative days, and for that nothing is printed.
    if (card.saved->row.paevi > 0)
        preview(puhkprin(company, *card.saved));
    return card.saved->row.id;
}

void viewVacation(Company& company, const Puhkused& vacation)
{
    // No lock is taken, since with editing off the inputs are disabled and saveWhen is never true.
    VacationCard(company, VacationDraft(company, vacation), false).run();
}

} // namespace tolvik::absence
