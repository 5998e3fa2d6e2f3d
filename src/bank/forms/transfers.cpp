/*
 * Takes a choice of persons, kinds of pay and banks and turns it into either a printed transfer
 * sheet or a bank file. The widgets are bound to the fields of one form object, so `start` finds
 * the user's settings there and hands them to the row builders. One entry point opens that form
 * after two checks; the other goes without it and prints from the whole calculation table.
 */
#include "bank/transfers.h"
#include "bank/accrual_orders.h"
#include "bank/forms/programs.h"
#include "bank/layouts/layouts.h"
#include "records/codes.h"
#include "registers/persons.h"
#include "reports/forms/person_choice.h"
#include "widgets/messages.h"
#include "widgets/print_dialog.h"

namespace tolvik::bank {

using namespace widgets;

namespace {

// The enumerators stand in the order of the option labels in `addChoices`; reorder both together.
enum class Output { Report = 1, File };
enum class Banks { All = 1, One };

void printSheet(Company& company, const QString& coverage, const std::vector<Ykandele>& rows,
                const std::vector<LeftOut>& deductionsLeftOut)
{
    const printing::Report report = transferSheet(company, coverage, rows, deductionsLeftOut);
    trykk(company, report.title(), report);
}

std::vector<reports::Candidate> personsWithCalculation(Company& company)
{
    const registers::Persons persons(company);
    std::vector<reports::Candidate> candidates;
    // An empty person choice is passed, as the user has not chosen yet. Rows are not merged by
    // person: one with two calculations in the result is offered twice, told apart by `atd`.
    for (const Tariif& row : reports::chosenCalculations(company, {}))
        candidates.push_back({row.ik, persons[row.ik].listName(), row.atd});
    return candidates;
}

class TransferForm {
public:
    explicit TransferForm(Company& company) : company_(company)
    {
        Pages& pages = form_.pages();
        addChoices(pages.page("Parameetrid"));
        reports::addPickPage(pages, persons_, candidates_);
        addPayment(pages.page("Ühispanga andmed", [this] { return output_ == Output::File; }));
    }

    void run() { form_.run(); }

private:
    void addChoices(Panel& page)
    {
        Panel& kinds = page.row();
        kinds.check("Kinnipidamised", choice_.deductions);
        kinds.check("Vahepealne väljamaks", choice_.interimPayouts);
        kinds.check("Palgad", choice_.wages);
        reports::addPersonChoice(page.group("Isikud"), company_, persons_, reports::sheetScopes());

        Panel& below = page.row();
        below.group("Väljund").options("", output_, {"Tavaline aruandevorm", "Elektroonne Ühispanga vorm"});
        Panel& banks = below.group("Pangad");
        // Switching between all banks and one bank drops the bank picked before.
        banks.options("", banks_, {"Kõikidesse pankadesse", "Ühte panka"}).onChange([this] { bank_ = 0; });
        const auto label = [](const Pangad& bank) -> QString {
            return padLeft(QString::number(bank.kood), 3) + "  " + bank.nimetus;
        };
        banks.choice("Pank:", bank_, choicesOf(company_.table<Pangad>().all(&Pangad::kood), &Pangad::kood, label))
            .enabledWhen([this] { return banks_ == Banks::One; });
    }

    void addPayment(Panel& page)
    {
        page.date("Makse kuupäev:", payment_.date).tip("Maksekuupäev elektroonsel Ühispanga vormil");
        page.text("Faili nimi:", payment_.file, 200);
        page.integer("Maksedokumendi number:", payment_.documentNumber, 8);
        page.text("Panga kood:", payment_.bankCode, 3);
        page.text("Arveldusarve:", payment_.account, 16);
    }

    void start()
    {
        if (reports::refuse(reports::refusalOf(company_, persons_)))
            return;
        const auto calculations = reports::chosenCalculations(company_, persons_);
        // An empty result stops the run only when persons were picked by hand; under the other
        // scopes an empty sheet or file is still attempted.
        if (calculations.empty() && persons_.scope == reports::Scope::Picked)
            return messageBox(reports::nobodyPicked);
        // `bank_` counts only under `Banks::One`; otherwise the choice carries no bank at all.
        choice_.bank = banks_ == Banks::One ? std::optional(bank_) : std::nullopt;
        const auto rows = transfers(company_, calculations, choice_);
        if (output_ == Output::Report)
            return printSheet(company_, reports::coverageOf(company_, persons_), rows,
                              transferred(company_, calculations, choice_).deductionsLeftOut);
        const Outcome outcome = writeTransfers(company_, payment_, rows, transferred(company_, calculations, choice_));
        // An outcome without a message, such as `declined()` gives, ends the run without a box.
        if (!outcome.message.isEmpty())
            messageBox(outcome.message, outcome.written ? "Teade" : " Teade");
    }

    // The order of the fields matters: `candidates_` and `payment_` are built from `company_`, and
    // `form_` comes last so that it goes before the fields its widgets are bound to. The callbacks
    // hold `this`, so the object must stay where it was built.
    Company& company_;
    std::vector<reports::Candidate> candidates_ = personsWithCalculation(company_);
    reports::PersonChoice persons_;
    TransferChoice choice_;
    TransferPayment payment_ = newTransferPayment(company_);
    Output output_ = Output::Report;
    Banks banks_ = Banks::All;
    int bank_ = 0;
    reports::RunForm form_{"Palkade ülekandeleht", [this] { start(); }};
};

} // namespace

void ykanleht(Company& company)
{
    if (const QString why = transfersRefusal(company); !why.isEmpty())
        return teade2(why);
    if (reports::hasCalculationsToReport(company))
        TransferForm(company).run();
}

void ykandele(Company& company, const QString& bank)
{
    TransferChoice choice;
    // A blank text sets no bank. Otherwise the first four characters are read as its code, so
    // "401" gives 401, and a text that is no number gives 0.
    if (!isBlank(bank))
        choice.bank = bank.left(4).toInt();
    const auto calculations = company.table<Tariif>().all();
    // The coverage is empty, so the sheet has no bold line under its title.
    printSheet(company, {}, transfersByAccount(company, calculations, choice),
               transferred(company, calculations, choice).deductionsLeftOut);
}

} // namespace tolvik::bank
