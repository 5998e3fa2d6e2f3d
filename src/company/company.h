#pragma once

#include "base/clock.h"
#include "base/rounding.h"
#include "base/text.h"
#include "company/inputs.h"
#include "company/installation.h"
#include "company/settings.h"

#include <functional>

namespace tolvik::inline company {

/// One company's folder, open. Every rule gets the company that it works on.
class Company {
public:
    /// `path` is absolute, or relative to the program folder. The active month is empty until it is read.
    Company(Installation& installation, const QString& path, const QString& name, int id);

    /// `firma_nimi`, `omanik`
    const QString& name() const { return name_; }
    /// Its id in the company list.
    int id() const { return id_; }
    Installation& installation() const { return installation_; }
    User& user() const { return installation_.user(); }
    storage::Folder& folder() { return folder_; }

    /// `akt_kuunr`, `akt_kuustr`, `akt_aasta`: the active month; empty when the calendar is.
    Month month() const { return month_; }
    /// `akt_kuu`: its name as the calendar has it.
    const QString& monthName() const { return monthName_; }
    /// True in a month of the payout model, false in one of the accrual model.
    bool on_vma() const { return payoutModel_; }
    /// Takes the active month from the calendar; when no row is marked, the last one counts. Stores nothing.
    void readActiveMonth();
    /// Called after each reading of the active month, so that what shows it follows a restore or a month change at
    /// once, before the form that made it closes.
    void onMonthRead(std::function<void()> shown) { monthRead_ = std::move(shown); }
    /// Marks the last month active when none is: a repair of the opening and the sort, which no read makes.
    void markActiveMonth();

    template <class Row>
    storage::Table<Row> table()
    {
        return storage::Table<Row>(folder_);
    }
    /// The table's month archive.
    template <class Row>
    storage::Table<storage::Archived<Row>> archive()
    {
        return table<storage::Archived<Row>>();
    }
    /// The rows that the table had in a month: the working table's for the active month, else the archive's.
    template <class Row>
    std::vector<Row> rowsOfMonth(Month month)
    {
        if (month == month_)
            return table<Row>().all();
        if (!archive<Row>().exists())
            return {};
        auto rows = archive<Row>().where(&storage::Archived<Row>::kuunr, month);
        return {std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end())};
    }
    /// Opens a table until the guard ends, which keeps other copies from rewriting it.
    template <class Row>
    Guard ava()
    {
        return table<Row>().open();
    }
    /// See `Folder::transact`. A copy that must wait for another one's storing says so meanwhile, as a save that
    /// draws an id waits for the counters there.
    template <class Work>
    auto transact(Work work)
    {
        const bool waits = !folder_.inTransaction() && folder_.isWriting();
        const Guard banner = waits ? user().busy("Teine kasutaja salvestab, palun oodake ...") : Guard();
        return folder_.transact(work);
    }

    /// A settings group as its file has it now.
    template <class Group>
    Group settings()
    {
        return loadSettings<Group>(folder_);
    }
    template <class Group>
    void save(const Group& group)
    {
        saveSettings(folder_, group);
    }
    /// Stores what a card changed in a group against what it opened; see `saveSettings`.
    template <class Group>
    Refusal save(const Group& edited, const Group& opened, const storage::Naming& naming, const Group& defaults = {})
    {
        return saveSettings(folder_, edited, opened, naming, defaults);
    }

    /// Whole kroons or cents, by the setting of the active month's model. A run takes it once.
    Rounding rounding();
    Number kroonix(const Number& amount) { return rounding()(amount); }

    /// An amount for a message, with the company's decimal sign.
    QString format(const Number& amount) { return amount.toString(2, settings<Yparms>().y_koma ? u',' : u'.'); }

    /// Whether another copy works on this company. If so, the user has been told who.
    bool onfis() { return installation_.onfis(id_, folder_.path()); }

    /// Adds a model's answer to the saves that change what its stored results read (`company/inputs.h`).
    void answerInputs(InputAnswer answer) { answers_.push_back(std::move(answer)); }
    /// Within a save's transaction, after its writes: tells the models what it changed of their inputs. Returns
    /// their notices, or the first refusal. A company that nobody answers for is a fault, since its results would
    /// silently go stale.
    Answer announce(const InputChanges& changes);

private:
    Installation& installation_;
    storage::Folder folder_;
    QString name_;
    int id_;
    Month month_;
    QString monthName_;
    bool payoutModel_ = false;
    std::function<void()> monthRead_;
    std::vector<InputAnswer> answers_;
    /// The general settings, parsed only when the file's content is another.
    std::optional<QByteArray> yparmsContent_;
    Yparms yparms_{.y_ymar = false};
};

} // namespace tolvik::inline company
