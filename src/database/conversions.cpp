/*
 * Converts stored rows in three independent ways: tax-free flags go from contracts to one row per
 * person and month, the tax-free amounts of 2004 are set, and payees and bank accounts are turned
 * into persons with account details of their own. Each conversion covers the working tables and
 * the month archives in a single transaction, so that they cannot end up converted by halves.
 */
#include "database/conversions.h"

#include "records/tables.h"

namespace tolvik::database {
namespace {

constexpr int taxFree2004 = 1400;

template <class Row>
void setTaxFree2004(const storage::Table<Row>& results)
{
    // A row of 200401 gets the amount in ar_mvaba and one of 200312 in vm_mvaba, while one of
    // 200311 is left alone.
    results.modify(
        results.select(&Tariif::kuunr, [](Month month) { return month.year() == 2004 || month == Month(200312); }),
        [](Tariif& row) {
            (row.kuunr.year() == 2004 ? row.ar_mvaba : row.vm_mvaba) = taxFree2004;
            row.atd = false;
        });
}

/// Works alike on the working tables and, with `Kept` = `Archived`, on their archives month by month.
template <template <class> class Kept>
class AccountConversion {
public:
    explicit AccountConversion(Company& company) : company_(company) {}

    // The order matters: payees become Kaader rows first, so that copyAccount() reaches those too.
    // Accounts may go only after their details are copied, and owners only when the remaining
    // accounts are known.
    void run(const std::set<int>& ownAccounts)
    {
        for (const auto& payee : table<Kellele>().all())
            addPerson(payee);
        table<Kellele>().clear();
        table<Kaader>().modifyAll([&](auto& details) { copyAccount(details); });
        table<Pkontod>().remove(
            table<Pkontod>().select(&Pkontod::id, [&](int id) { return !ownAccounts.contains(id); }));
        table<Pomanik>().remove(table<Pomanik>().select(
            &Pomanik::id, [&](int id) { return !table<Pkontod>().contains(&Pkontod::omanik, id); }));
    }

private:
    template <class Row>
    storage::Table<Kept<Row>> table() const
    {
        return company_.table<Kept<Row>>();
    }

    /// The row with that key from the same month as `beside`.
    template <class Row, class Other>
    Row find(int Row::*key, int value, const Other& beside) const
    {
        // In an archive the same id can occur in several months, so the key alone is not enough.
        // For tables without months both sides are empty and the first match is taken.
        for (const auto& row : table<Row>().where(key, value))
            if (monthOf(row) == monthOf(beside))
                return row;
        // copyAccount() recognises this default row by its recno of 0.
        return {};
    }

    template <class Row>
    static Month monthOf(const Row& row)
    {
        if constexpr (storage::HasMonth<Row>)
            return row.kuunr;
        else
            return {};
    }

    template <class Row>
    void append(const Row& row, const Kept<Kellele>& beside) const
    {
        if constexpr (storage::HasMonth<Kept<Row>>)
            table<Row>().append({row, beside.kuunr});
        else
            table<Row>().append(row);
    }

    void addPerson(const Kept<Kellele>& payee) const
    {
        // A name like "A, B C" is split at the comma into pnimi "A" and enimi "B C"; one without a
        // comma goes through pernim() and is split at its first blank.
        const QString name = payee.nimi.contains(u',') ? payee.nimi : pernim(payee.nimi);
        const QChar separator = payee.nimi.contains(u',') ? u',' : u' ';
        append(Ik{.ik = payee.kellele,
                  .isikukood = payee.isikukood,
                  .pnimi = name.section(separator, 0, 0).trimmed(),
                  .enimi = name.section(separator, 1).trimmed(),
                  .resi = true},
               payee);
        append(Kaader{.ik = payee.kellele,
                      .saab_kp = true,
                      .kptulum = payee.tulum,
                      .palgaarve = find(&Kinnip::kellele, payee.kellele, payee).arvele},
               payee);
    }

    void copyAccount(Kept<Kaader>& details) const
    {
        // An avansarve counts only where palgaarve is 0. When no account is found, the details
        // keep the bank data they had.
        const Pkontod account =
            find(&Pkontod::id, details.palgaarve != 0 ? details.palgaarve : details.avansarve, details);
        if (account.recno != 0) {
            details.pank = account.pank;
            details.pkonto = account.number;
            details.pomanik = find(&Pomanik::id, account.omanik, details).nimi;
        }
        // Cleared in either case, since run() goes on to remove accounts that these numbers may
        // point to.
        details.palgaarve = details.avansarve = 0;
    }

    Company& company_;
};

// Stands in for Archived on the working tables, where a kept row is simply the row itself.
template <class Row>
using Working = Row;

} // namespace

void lep2mv(Company& company)
{
    company.transact([&] {
        const auto table = company.table<Mvaba>();
        const auto known = keyedBy(table.all(), [](const Mvaba& row) { return std::pair(row.ik, row.kuunr); });
        std::map<std::pair<int, Month>, bool> flags;
        for (const auto& contract : company.archive<Leping>().all())
            flags[{contract.ik, contract.kuunr}] = contract.usesTaxFreeMinimum();
        // Read after the archive, so that a working contract wins over an archived one of the same
        // person and month. Among several working contracts the last one read decides.
        for (const Leping& contract : company.table<Leping>().all())
            flags[{contract.ik, company.month()}] = contract.usesTaxFreeMinimum();
        for (const auto& [key, ontr] : flags) {
            // A row that is already there keeps its mvmin and has only the flag renewed.
            const Mvaba& row = lookUp(known, key);
            table.save({row, key.first, key.second, row.mvmin, ontr});
        }
    });
}

void tm2004(Company& company)
{
    company.user().tell("Alates jaanuarist 2004 muudetakse kõigi isikute maksuvabad summad 1400-ks. Palun kontrollige "
                        "eelnevalt teostatud maksuarvestuse õigsust.");
    company.transact([&] {
        const auto rates = company.table<Tulumax>();
        rates.modify(rates.select(&Tulumax::kuunr, [](Month month) { return month.year() == 2004; }),
                     [](Tulumax& row) { row.mvaba = taxFree2004; });
        setTaxFree2004(company.table<Tariif>());
        setTaxFree2004(company.archive<Tariif>());
    });
}

void y2003(Company& company)
{
    const Guard banner = company.user().busy("Andmete korrastamine");
    std::set<int> ownAccounts;
    // Without the file the set stays empty, and run() then removes every account after copying its
    // details.
    if (const auto settings = readSettingsFile(company.folder(), "mkpara.mem"))
        for (const char* name : {"mkp_mbarve", "mkp_ybarve", "mkp_hbarve"})
            if (const Value* id = settings->find(name))
                ownAccounts.insert(id->as<int>());
    company.transact([&] {
        AccountConversion<Working>(company).run(ownAccounts);
        AccountConversion<Archived>(company).run(ownAccounts);
    });
}

} // namespace tolvik::database
