/*
 * Makes bank files from payout sheets in a form that stays open between files. Ticks in the sheet
 * grid are stored at once, while the payment's details stay in `payment_` until `sendSheets`
 * receives them on saving. `touched_` decides whether saving is possible. The code also holds
 * `announce`, through which the bank's other forms report their outcomes.
 */
#include "bank/sheet_payment.h"
#include "bank/forms/programs.h"
#include "bank/orders.h"
#include "records/codes.h"
#include "registers/forms/choices.h"
#include "widgets/grid.h"
#include "widgets/messages.h"
#include "widgets/window.h"

namespace tolvik::bank {

using namespace widgets;

namespace {

/// `mmkor`
class SheetPaymentForm {
public:
    explicit SheetPaymentForm(Company& company) : company_(company)
    {
        card_.heading("Maksekorralduste faili tegemine");
        addSheets();
        card_.options("", payment_.kuhu, {"Massmaksekorraldus", "Maksekorraldused", "Riigikassa makse (XML)"}, true)
            .onChange([this] {
                // The account row is hidden for XML, so a number left in it would go along unseen.
                // It is cleared directly and not through `takeAccount`, so the remembered account
                // is not replaced by 0. After switching back, the field is blank until an account
                // is entered or picked.
                if (isXml())
                    payment_.m_a_arve = 0;
            });
        addPayerAccount();
        // Separate orders do not use the explanation and the document number; for the other two
        // outputs the file makes one payment that needs them.
        const auto isOnePayment = [this] { return payment_.kuhu != SheetOutput::Orders; };
        entry(card_, "Makse selgitus:", payment_.selgitus, 210).visibleWhen(isOnePayment);
        entry(card_, "Maksedokumendi number:", payment_.doknr, 10).visibleWhen(isOnePayment);
        entry(card_, "Viitenumber:", payment_.viitenr, 20);
        Panel& file = card_.row();
        entry(file, "Väljundfail:", payment_.txfil, 200);
        file.note([this] { return isXml() ? ".xml" : ".txt"; });

        card_.saveWhen([this] { return touched_; });
        // The form stays open for further files.
        card_.onSave([this] {
            const Outcome outcome = sendSheets(company_, payment_);
            // Sending can change which sheets are still due, so the list is read again and redrawn
            // before the message appears.
            sheets_ = sheetsToSend(company_);
            card_.refresh();
            announce(outcome);
            return false;
        });
    }

    // A remembered account other than 0 sets `touched_`, so the form can be saved straight away.
    void run()
    {
        takeAccount(lastPayerAccount(company_));
        card_.run();
    }

private:
    bool isXml() const { return payment_.kuhu == SheetOutput::TreasuryXml; }

    void addSheets()
    {
        // Builds a change handler for one mark, given as a member pointer. It copies only that
        // mark into the stored sheet, so the sheet's other stored fields are not overwritten by
        // the grid's older copy.
        const auto storing = [this](bool Vmleht::*mark) {
            return [this, mark](const Vmleht& sheet) {
                company_.table<Vmleht>().modify({sheet}, [&](Vmleht& stored) { stored.*mark = sheet.*mark; });
            };
        };
        auto& grid = card_.grid(sheets_);
        grid.showRows(6);
        grid.column("Väljamaksulehe number", &Vmleht::nimi).width(22);
        grid.column("Kuupäev", &Vmleht::kuupaev);
        grid.column("Saadetud", &Vmleht::saadetud).editable().onChange(storing(&Vmleht::saadetud));
        // Locked once the sheet is marked as sent; clearing that mark opens it again.
        grid.column("Maksta", &Vmleht::maksta)
            .editable()
            .editableWhen([](const Vmleht& sheet) { return !sheet.saadetud; })
            .onChange(storing(&Vmleht::maksta));
        grid.column("Pank", &Vmleht::pank).blankZero();
    }

    void addPayerAccount()
    {
        Panel& row = card_.row().visibleWhen([this] { return !isXml(); });
        // Typing enables saving at once, while the number is remembered only when the change
        // handler runs.
        row.integer("Kantakse arvelt:", payment_.m_a_arve, 16)
            .blankZero()
            .visibleWhen([this] { return !isXml(); })
            .onType([this] { touched_ = true; })
            .onChange([this] { takeAccount(payment_.m_a_arve); });
        row.button("...", [this] { pickAccount(); }).key("F4").tip("Valida arve loendist (F4)");
        row.note([this] { return bankNameOf(payment_.m_a_arve); });
    }

    void pickAccount()
    {
        const auto accounts = choicesOf(company_.table<Pkontod>().all(), &Pkontod::number, &Pkontod::number,
                                        [](const Pkontod& account) { return bankNameOf(account.number); });
        // Without a pick the present account stays.
        if (const auto picked = registers::pickFrom("Kantakse arvelt", accounts))
            takeAccount(picked->as<qint64>());
    }

    // Common end of typing, picking and the initial fill. Account 0 is remembered too, but does
    // not set `touched_`; nor does it clear it, so emptying the field after other edits leaves
    // saving possible.
    void takeAccount(qint64 account)
    {
        payment_.m_a_arve = account;
        touched_ = touched_ || account != 0;
        rememberPayerAccount(company_, account);
    }

    // Leaving the field counts as touching it, even when nothing was typed.
    Field& entry(Panel& panel, const QString& label, QString& variable, int width)
    {
        const auto touch = [this] { touched_ = true; };
        return panel.text(label, variable, width).onType(touch).onLeave(touch);
    }

    Company& company_;
    std::vector<Vmleht> sheets_ = sheetsToSend(company_);
    SheetPayment payment_;
    bool touched_ = false;
    // Declared last, so it is destroyed before the sheets and the payment to which its fields are
    // bound.
    Card card_{"Maksekorralduste faili tegemine", "&Alusta", "&Tagasi"};
};

} // namespace

// Without a message nothing is shown, and only the result is returned. A notice looks the same
// whether or not a file was written; otherwise the title and the mark tell success from failure.
bool announce(const Outcome& outcome)
{
    if (outcome.message.isEmpty())
        return outcome.written;
    if (outcome.asNotice)
        showMessage({"Teade", outcome.message, {"&Tagasi"}, Mark::Information});
    else
        messageBox(outcome.message, outcome.written ? "Teade" : "Viga",
                   outcome.written ? Mark::Information : Mark::Warning);
    return outcome.written;
}

void mmkor_a(Company& company)
{
    const Guard opened = company.ava<Vmleht>();
    // Must come before the form is built, because the form reads its sheets, with their marks,
    // while it is being constructed.
    chooseUnsentSheets(company);
    SheetPaymentForm(company).run();
}

} // namespace tolvik::bank
