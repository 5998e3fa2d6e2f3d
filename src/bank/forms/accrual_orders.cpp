/*
 * Turns an accrual-model month into bank files through two dialogs, both opened only when
 * `transfersRefusal` has nothing to say. `m_korr` runs a window with a choice page and a settings
 * page; its `send` reads the stored settings, collects what the orders carry and passes orders,
 * record and a writing callback to `sendOrders`. `tasukorr` runs a simple card and leaves the same
 * work to `sendPayOrders`. In both, the format is picked inside the callback, so asking about
 * repeats and numbering come before any bank's format matters.
 */
#include "bank/accrual_orders.h"
#include "bank/forms/programs.h"
#include "bank/orders.h"
#include "bank/transfers.h"
#include "bank/xml_export.h"
#include "base/clock.h"
#include "records/codes.h"
#include "registers/bank_accounts.h"
#include "registers/forms/programs.h"
#include "widgets/file_dialogs.h"
#include "widgets/messages.h"
#include "widgets/window.h"

#include <QRadioButton>

namespace tolvik::bank {

using namespace widgets;

namespace {

constexpr auto title = "Maksekorralduste tegemine";

// The values follow the order of the options on the choice page. Counting from 1 also lets
// `Teleteenus`, as 2, serve as the number of options that `emphasiseChosen` handles, so a new
// output before it changes that count.
enum class Output { Telehansa = 1, Teleteenus, Xml };

/// Shows whichever of the first `count` options is chosen in bold.
void emphasiseChosen(const Field& options, int count)
{
    // `first(count)` needs at least `count` radio buttons under the options, so the count must not
    // exceed the captions given.
    for (QRadioButton* button : options.widget()->findChildren<QRadioButton*>().first(count)) {
        const auto setBold = [button](bool bold) { button->setStyleSheet(bold ? "font-weight: bold;" : ""); };
        // Room for the bold caption, so that the window keeps its size.
        setBold(true);
        button->setMinimumWidth(button->sizeHint().width());
        // The signal below reports changes only, so the option chosen at the start gets its bold
        // here and the others lose the bold used for measuring.
        setBold(button->isChecked());
        // `toggled` comes from the button that loses the choice as well as from the one that gains
        // it, so each button looks after its own style. With the button as context, the connection
        // ends when the button does.
        QObject::connect(button, &QRadioButton::toggled, button, setBold);
    }
}

// The form has two states, told apart by `editingSettings_`: choosing an output, or editing the
// bank parameters. The footer buttons, F10 and the visible page follow that flag, and
// `showSettings` is the one place that changes it. The handlers capture `this`, so the object must
// stay where it was built until `run` returns.
class OrdersForm {
public:
    explicit OrdersForm(Company& company) : company_(company)
    {
        // The order of these two calls fixes the page numbers: `showSettings` shows page 0 for the
        // choice and page 1 for the settings.
        addChoicePage(pages_.page());
        addSettingsPage(pages_.page());

        const auto choosing = [this] { return !editingSettings_; };
        const auto editing = [this] { return editingSettings_; };
        window_.footerButton("&Alustada", [this] { start(); }).visibleWhen(choosing).enabledWhen([this] {
            return isComplete();
        });
        window_.footerButton("&Salvestada", [this] { saveSettings(); }).visibleWhen(editing);
        // One button with two meanings: on the settings page it drops the edits and goes back, on
        // the choice page it closes the window.
        window_.footerButton("&Katkestada", [this] { editingSettings_ ? cancelSettings() : window_.cancel(); })
            .unchecked();
        // The XML output takes its file name and bank from the choice page, so it has no
        // parameters to edit.
        window_.footerButton("&Parameetrid", [this] { showSettings(true); }).visibleWhen([this] {
            return !editingSettings_ && output_ != Output::Xml;
        });
        window_.onKey("F10", [this] { editingSettings_ ? saveSettings() : start(); });
    }

    void run() { window_.run(); }

private:
    void addChoicePage(Panel& page)
    {
        page.heading(title);
        // The field is kept so that `showSettings` can return the focus to it.
        outputField_ =
            &page.options("Valige väljund", output_, {"Telehansa (Hansapank)", "Teleteenus (Ühispank)", "XML"});
        emphasiseChosen(*outputField_, static_cast<int>(Output::Teleteenus));
        Panel& xml = page.column().visibleWhen([this] { return output_ == Output::Xml; });
        xml.choice("Pank:", bank_, choicesOf(company_.table<Pangad>().all(), &Pangad::kood, [](const Pangad& bank) {
                       return QString::number(bank.kood) + "  " + bank.nimetus;
                   }));
        xml.text("Makse selgitus:", xml_.selgitus, 210);
        xml.text("Viitenumber:", xml_.viitenr, 20);
        xml.text("Maksedokumendi number:", xml_.mdoknr, 10);
        xml.date("Kuupäev:", xml_.kuupv);
        Panel& file = xml.row();
        file.text("Väljund- fail:", xml_.file, 200);
        file.note(".xml");
    }

    void addSettingsPage(Panel& page)
    {
        // The pages stand in the same order as the entries of `pathFields_`: 0 for Telehansa, 1
        // for Teleteenus. `showSettings` uses a single index for both.
        banks_ = &page.pages();
        Panel& hansa = banks_->page("TeleHansa");
        hansa.heading("Hansapanga teleteenuse parameetrid");
        addPath(hansa, "faili nimi", settings_.mkp_hbfile,
                [](const QString& start) { return chooseFileToSave("Telehansa fail", start, "Kõik failid (*)"); });
        addAccount(hansa, settings_.mkp_hbarve);

        Panel& uhis = banks_->page("Teleteenus");
        uhis.heading("Ühispanga teleteenuse parameetrid");
        addPath(uhis, "faili asukoht", settings_.mkp_ybharu,
                [](const QString& start) { return chooseFolder("Teleteenuse kataloog", start); });
        addAccount(uhis, settings_.mkp_ybarve);
    }

    // Adds a path field with a browse button. `path` is captured by reference and must outlive the
    // window's handlers, which holds for the members of `settings_`. Each call appends to
    // `pathFields_`, so the calls must come in the order of the bank pages.
    void addPath(Panel& page, const QString& label, QString& path, QString (*browse)(const QString& start))
    {
        Panel& row = page.row();
        pathFields_.push_back(&row.text(label, path, 200));
        // An empty result from the dialog means that nothing was chosen, and the old path stays.
        row.button("...", [this, &path, browse] {
            if (const QString chosen = browse(company_.folder().pathOf(path)); !chosen.isEmpty())
                path = chosen;
        });
    }

    // The settings hold only the account's id. Number and bank are looked up through it whenever
    // the fields are shown, so a newly picked id needs no further copying.
    void addAccount(Panel& page, int& id)
    {
        Panel& row = page.row();
        row.shown("Kantakse arvelt",
                  [this, &id] { return QString::number(registers::bankAccount(company_, id).number); })
            .width(16);
        row.shown("", [this, &id] { return registers::bankAccount(company_, id).bank; });
        row.note("pangas");
        row.button("...", [this, &id] { id = registers::pkonto(company_, id); });
    }

    // Switches between the two pages and puts the focus where work goes on. With Teleteenus
    // chosen, `bank` is 1, so the second bank page and the second path field are used; otherwise
    // it is 0.
    void showSettings(bool shown)
    {
        const int bank = output_ == Output::Teleteenus ? 1 : 0;
        editingSettings_ = shown;
        banks_->show(bank);
        pages_.show(shown ? 1 : 0);
        window_.setTitle(shown ? "Maksekorralduste parameetrid" : title);
        (shown ? pathFields_[bank] : outputField_)->focus();
    }

    void saveSettings()
    {
        const storage::Naming naming{.record = "Maksekorralduste parameetrid",
                                     .labels = {{"mkp_hbfile", "Telehansa faili nimi"},
                                                {"mkp_hbarve", "Telehansa konto"},
                                                {"mkp_ybharu", "Teleteenuse faili asukoht"},
                                                {"mkp_ybarve", "Teleteenuse konto"}}};
        // `opened_` goes along as the state from which the edits began. On a refusal the page
        // stays open with the typed values intact.
        if (const base::Refusal refusal = company_.save(settings_, opened_, naming))
            return messageBox(refusal.text);
        // Both copies are read back from the store, so a later cancel returns to what was really
        // saved.
        opened_ = settings_ = company_.settings<Mkpara>();
        showSettings(false);
    }

    void cancelSettings()
    {
        settings_ = opened_;
        showSettings(false);
    }

    // Telehansa and Teleteenus need nothing from the choice page. XML needs a bank, a valid date,
    // an explanation, a document number and a file name; the reference number may stay blank.
    bool isComplete() const
    {
        return output_ != Output::Xml || (bank_ != 0 && xml_.kuupv.isValid() && !isBlank(xml_.selgitus) &&
                                          !isBlank(xml_.mdoknr) && !isBlank(xml_.file));
    }

    // Called by `sendOrders` with the numbered orders. The paths come from the settings that
    // `send` has just read, not from the form's copy.
    Outcome write(const std::vector<MKorr>& orders, const Mkpara& stored)
    {
        if (output_ == Output::Telehansa)
            return hanskorr(company_, orders, stored.mkp_hbfile);
        if (output_ == Output::Teleteenus)
            return yhiskorr(company_, orders, stored.mkp_ybharu);
        // The form holds the bank as a number, while the XML payment wants it as text, so it is
        // filled in just before writing.
        xml_.pnk = QString::number(bank_);
        return teexml(company_, xml_, orders);
    }

    Outcome send()
    {
        // As stored now: another copy may have changed the parameters since the form opened.
        const Mkpara stored = company_.settings<Mkpara>();
        // An order from account 0 is one that the bank's program cannot take.
        const int payer = output_ == Output::Telehansa ? stored.mkp_hbarve : stored.mkp_ybarve;
        if (output_ != Output::Xml && registers::bankAccount(company_, payer).number == 0)
            return refusal("Kantakse arvelt: konto on parameetrites määramata.");
        // The XML file pays the payees of one bank alone.
        const auto bank = output_ == Output::Xml ? std::optional(bank_) : std::nullopt;
        // The same bank filter goes to `carriedByOrders` and `monthOrders`. If they differed,
        // payouts would be marked as sent that no order in the file pays, or the reverse.
        Carried carried = carriedByOrders(company_, bank);
        carried.file = output_ == Output::Telehansa    ? settings_.mkp_hbfile.trimmed()
                       : output_ == Output::Teleteenus ? teleteenusFile(settings_.mkp_ybharu)
                                                       : xml_.fileName();
        // XML orders are built with payer account 0; `payer` then holds the Teleteenus account and
        // goes unused.
        return sendOrders(company_, monthOrders(company_, output_ == Output::Xml ? 0 : payer, bank), carried,
                          [&](const std::vector<MKorr>& orders) { return write(orders, stored); });
    }

    void start()
    {
        // F10 calls this directly, past the button's enabling condition, so completeness is
        // checked again.
        if (!isComplete())
            return;
        const Outcome outcome = send();
        // A written XML file without a notice is reported through the user's `notify`; the other
        // outcomes go through `announce`.
        if (outcome.written && output_ == Output::Xml && !outcome.asNotice)
            company_.user().notify(outcome.message);
        else
            announce(outcome);
        // After a refusal the form stays, so that the settings can be mended at once.
        if (outcome.written)
            window_.accept();
    }

    Company& company_;
    // Declared before `opened_`, which is initialised from it.
    Mkpara settings_ = provideSettings<Mkpara>(company_.folder(), company_.user());
    /// As the settings page last read them.
    Mkpara opened_ = settings_;
    Output output_ = Output::Telehansa;
    XmlPayment xml_{.kuupv = today()};
    // 0 means that no bank is chosen yet, and `isComplete` then holds the XML output back.
    int bank_ = 0;
    bool editingSettings_ = false;
    Window window_{title};
    // Refers to a part of `window_`, so it must be declared after it.
    Pages& pages_ = window_.pages(false);
    Pages* banks_ = nullptr;
    Field* outputField_ = nullptr;
    std::vector<Field*> pathFields_;
};

} // namespace

void m_korr(Company& company)
{
    if (const QString why = transfersRefusal(company); !why.isEmpty())
        return teade2(why);
    OrdersForm(company).run();
}

void tasukorr(Company& company)
{
    if (const QString why = transfersRefusal(company); !why.isEmpty())
        return teade2(why);
    enum class Telebank { Mikrobanker = 1, Telehansa, Telepank, Teleteenus };
    provideSettings<Mkpara>(company.folder(), company.user());
    Telebank bank = Telebank::Mikrobanker;

    Card card(title, "&Alustada");
    card.heading("Tasude ülekandmine");
    const Field& banks = card.options(
        "Valige pank:", bank,
        {"Mikrobanker (Tallinna Pank)", "Telehansa (Hansapank)", "Telepank (Hoiupank)", "Teleteenus (Ühispank)"});
    // Here `Teleteenus` is 4, so the bold style covers the four options, unlike in `OrdersForm`,
    // where it covers two.
    emphasiseChosen(banks, static_cast<int>(Telebank::Teleteenus));
    card.onSave([&] {
        // Mikrobanker and Telepank can be chosen but have no writer; they end here, before any
        // order is built or marked.
        if (bank != Telebank::Telehansa && bank != Telebank::Teleteenus) {
            announce(refusal("Selle panga jaoks faili ei tehta."));
            return;
        }
        // Read at each save, so parameters changed while the card is open take effect. No payer
        // account is taken from them, as each pay's type names its own.
        const auto settings = company.settings<Mkpara>();
        const QString file =
            bank == Telebank::Telehansa ? settings.mkp_hbfile.trimmed() : teleteenusFile(settings.mkp_ybharu);
        announce(sendPayOrders(company, file, [&](const std::vector<MKorr>& orders) {
            return bank == Telebank::Telehansa ? hanskorr(company, orders, settings.mkp_hbfile)
                                               : yhiskorr(company, orders, settings.mkp_ybharu);
        }));
    });
    card.run();
}

} // namespace tolvik::bank
