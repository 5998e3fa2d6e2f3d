/*
 * Turns pays, vacations and accruals into rows for two analyses. For analysePay(), an
 * ItemCollector walks the months of the range and adds the employer's charges to each item; the
 * items are then filtered and finally sorted or summed to the detail asked for.
 * analyseAccruedPay() instead starts from the accrual rows and the calculated pays, by occupation
 * group if wanted. Both sort before they call mergedRuns(), because it joins only neighbouring
 * rows with equal keys.
 */
#include "reports/pay_analysis.h"

#include "company/posting_accounts.h"
#include "records/accrual.h"
#include "records/months.h"
#include "records/payout.h"
#include "records/pays.h"
#include "reports/accrual_sheets.h"

namespace tolvik::reports {

DEFINE_TABLE(Tasuaru)

namespace {

/// Gathers the items of one analysis.
class ItemCollector {
public:
    // The company and the analysis are held by reference and must outlive the collector.
    ItemCollector(Company& company, const PayAnalysis& analysis)
        : company_(company), analysis_(analysis), accounts_(KSeaded::load(company.folder())),
          kroonix_(company.rounding()), rates_(keyedBy(company.table<Tulumax>().all(), &Tulumax::kuunr))
    {
    }

    std::vector<Tasuaru> collect()
    {
        // An empty month ends the loop at once, so a range without a first month yields no wages.
        for (Month month = analysis_.first; !month.isEmpty() && month <= analysis_.last; ++month)
            addWages(month);
        // Vacation cost enters in one of two ways: as a reserve on the wage items in
        // addWithCharges(), or as vacations here. Doing both would count it twice.
        if (analysis_.vajapuhk != VacationCost::Reserve)
            addVacations();
        return std::move(items_);
    }

private:
    /// Persons and contracts as they were in the month.
    void readStaff(Month month)
    {
        // item(), addWage() and addVacation() look people up in these maps, so they must be filled
        // before the first item of a month is made.
        persons_ = keyedBy(company_.rowsOfMonth<Ik>(month), &Ik::ik);
        contracts_ = keyedBy(company_.rowsOfMonth<Leping>(month), &Leping::ik);
    }

    Tasuaru item(int ik, Month month, const QString& name, const Number& amount) const
    {
        const Ik& person = lookUp(persons_, ik);
        return {.nimi = analysisName(person.pnimi, person.enimi),
                .tasunimi = name,
                .summa = amount,
                .kuunr = month,
                .ik = ik,
                .amet = lookUp(contracts_, ik).amkood};
    }

    void addWages(Month month)
    {
        readStaff(month);
        // Basic pay gets a type made up here: in the gross, with social tax and insurance, and
        // without an account, so that addWage() turns to the contract's.
        if (analysis_.vajapoh)
            for (const Pohip& pay : sortedBy(company_.rowsOfMonth<Pohip>(month), &Pohip::ik))
                addWage(pay.ik, month, pay.brutopalk,
                        {.liik = "Põhipalk", .brutosse = true, .sotsmaks = true, .tootus = true});
        if (!analysis_.vajatasu)
            return;
        const auto types = keyedBy(company_.rowsOfMonth<Tliik>(month), &Tliik::id);
        // The chosen pay type narrows only these pays; basic pay depends on vajapoh alone.
        for (const Tasud& pay : sortedBy(company_.rowsOfMonth<Tasud>(month), &Tasud::ik))
            if (analysis_.payType <= 0 || pay.liik == analysis_.payType)
                addWage(pay.ik, month, pay.summa, lookUp(types, pay.liik), pay.liik);
    }

    void addWage(int ik, Month month, const Number& amount, const Tliik& type, int typeId = 0)
    {
        const Leping& contract = lookUp(contracts_, ik);
        const KSeaded::Row& fallback = accounts_[Posting::WageCost];
        const DepartmentParts department = kkpr(orDefault(contract.osakond, fallback.osakond));
        Tasuaru row = item(ik, month, type.liik, amount);
        // The account is sought in the pay type first, then in the contract, and last in the
        // WageCost posting.
        row.konto = orDefault(type.konto, orDefault(contract.konto, fallback.konto));
        row.osakond = department.osakond;
        row.kulukoht = department.kulukoht;
        row.projekt = department.projekt;
        // Zero in the contract means that it has no percentage of its own, not that nothing is
        // reserved.
        row.prsv_prc = contract.prsv_prc.isZero() ? accounts_.reservePercent : contract.prsv_prc;
        row.tasuliik = typeId;
        row.onbr = type.brutosse;
        row.onsots = type.sotsmaks;
        addWithCharges(std::move(row), type.tootus);
    }

    void addVacations()
    {
        // Vacations of the whole range take names and contracts from the company's current month,
        // replacing those that the wage loop left.
        readStaff(company_.month());
        const auto inRange = [&](const Month& month) { return analysis_.first <= month && month <= analysis_.last; };
        const auto vacations = company_.table<Puhkused>();
        // The two ways count different months. A vacation of 300 with vmakskuu in June, shared as
        // 100 in June and 200 in July, gives an analysis of June alone 300 here, but 100 through
        // the shares below.
        if (analysis_.vajapuhk == VacationCost::ByAccrualMonth) {
            for (const Puhkused& vacation : vacations.select(&Puhkused::vmakskuu, inRange))
                addVacation(vacation, vacation.vmakskuu,
                            vacation.liik == VacationKind::Additional ? "Lisapuhkus" : "Puhkusetasu", vacation.tasu);
            return;
        }
        for (const Pjaotus& share : company_.table<Pjaotus>().select(&Pjaotus::kuunr, inRange))
            addVacation(vacations.lookUp(&Puhkused::id, share.id), share.kuunr, "Puhkusetasu", share.summa);
    }

    void addVacation(const Puhkused& vacation, Month month, const QString& name, const Number& amount)
    {
        const Leping& contract = lookUp(contracts_, vacation.ik);
        const KSeaded::Row& fallback = accounts_[Posting::VacationPay];
        Tasuaru row = item(vacation.ik, month, name, amount);
        row.konto = orDefault(contract.p_konto, fallback.konto);
        row.osakond = orDefault(contract.p_osakond, fallback.osakond);
        row.puhkood = vacation.liik;
        // No payout charges additional leave, whichever month it is counted in.
        const bool charged = vacation.liik != VacationKind::Additional;
        row.onbr = row.onsots = charged;
        addWithCharges(std::move(row), charged);
    }

    /// The employer's unemployment insurance falls on what is in the gross and insured, as the payout charges it.
    void addWithCharges(Tasuaru row, bool insured)
    {
        if (analysis_.person != 0 && row.ik != analysis_.person)
            return;
        // The rates are those of the item's own month. With smmaar 33, tkm_a 0.8 and a reserve of
        // 10 percent, a pay of 1000 brings 330 of social tax, 8 of insurance and 133.80 of reserve
        // (10 percent of 1338, before kroonix_), 1471.80 in all.
        const Tulumax& rates = lookUp(rates_, row.kuunr);
        if (row.onsots)
            row.sotsmaks = row.summa.percent(rates.smmaar).rounded();
        if (row.onbr && insured)
            row.t_kindl = row.summa.percent(rates.tkm_a).rounded();
        // The reserve covers future vacation pay together with its charges, so both rates go in,
        // whatever the item's own onsots and insured say.
        if (row.onbr && analysis_.vajapuhk == VacationCost::Reserve)
            row.puhk_res = kroonix_(row.summa.percent(100 + rates.smmaar + rates.tkm_a).percent(row.prsv_prc));
        row.kokku = row.summa + row.sotsmaks + row.t_kindl + row.puhk_res;
        if (!row.kokku.isZero())
            items_.push_back(std::move(row));
    }

    Company& company_;
    const PayAnalysis& analysis_;
    KSeaded accounts_;
    Rounding kroonix_;
    std::map<Month, Tulumax> rates_;
    std::map<int, Ik> persons_;
    std::map<int, Leping> contracts_;
    std::vector<Tasuaru> items_;
};

/// One row for each run of equal keys, without what differs within a run.
template <class Key>
std::vector<Tasuaru> summed(const std::vector<Tasuaru>& items, Key key, QString Tasuaru::*mixed)
{
    // The items must come sorted so that equal keys are neighbours; otherwise one key would give
    // several rows.
    auto sums = mergedRuns(items, key, [](Tasuaru& total, const Tasuaru& item) {
        for (const auto amount :
             {&Tasuaru::summa, &Tasuaru::sotsmaks, &Tasuaru::t_kindl, &Tasuaru::puhk_res, &Tasuaru::kokku})
            total.*amount += item.*amount;
    });
    // A sum may span several accounts and departments, so a single item's texts must not stand for
    // all of them.
    for (Tasuaru& row : sums)
        for (const auto text : {mixed, &Tasuaru::konto, &Tasuaru::osakond, &Tasuaru::projekt, &Tasuaru::kulukoht})
            (row.*text).clear();
    return sums;
}

std::vector<Tasuaru> arranged(std::vector<Tasuaru> items, AnalysisDetail detail)
{
    if (detail == AnalysisDetail::Items)
        return sortedBy(std::move(items), [](const Tasuaru& row) {
            return std::tuple(Alphabetical(row.nimi), row.ik, Alphabetical(row.tasunimi), row.kuunr);
        });
    if (detail == AnalysisDetail::ByPerson) {
        // The number keeps namesakes apart, and the month precedes the pay name so that a person's
        // pays of one month lie together for the key below.
        items = sortedBy(std::move(items), [](const Tasuaru& row) {
            return std::tuple(Alphabetical(row.nimi), row.ik, row.kuunr, Alphabetical(row.tasunimi));
        });
        return summed(
            items, [](const Tasuaru& row) { return std::pair(row.ik, row.kuunr); }, &Tasuaru::tasunimi);
    }
    // Group and pay name stand in the key twice: the alphabetical form gives the order, and the
    // plain text keeps apart texts that would sort as equal. Without groups the text is empty, and
    // one row covers the whole staff for each month and pay name.
    const auto key = [byGroup = detail == AnalysisDetail::ByOccupationGroup](const Tasuaru& row) {
        const QString group = byGroup ? row.amgr : QString();
        return std::tuple(row.kuunr, Alphabetical(group), group, Alphabetical(row.tasunimi), row.tasunimi);
    };
    return summed(sortedBy(std::move(items), key), key, &Tasuaru::nimi);
}

/// The occupation group of every person who has one.
std::map<int, Amgrupp> groupsOfPersons(Company& company)
{
    const auto occupations = keyedBy(company.table<Ametid>().all(), &Ametid::amkood);
    const auto groups = occupationGroups(company);
    std::map<int, Amgrupp> found;
    for (const Leping& contract : company.table<Leping>().all()) {
        // With several contracts, the first that leads to a known group decides; try_emplace()
        // ignores the person's later ones.
        const auto group = groups.find(lookUp(occupations, contract.amkood).amgrupp.trimmed());
        if (occupations.contains(contract.amkood) && group != groups.end())
            found.try_emplace(contract.ik, group->second);
    }
    return found;
}

} // namespace

std::vector<Tasuaru> analysePay(Company& company, const PayAnalysis& analysis)
{
    // The filter must see single items, because the sums no longer hold accounts and departments.
    return arranged(analysis.filter.apply(company, ItemCollector(company, analysis).collect()), analysis.det_y);
}

std::vector<Amgruaru> analyseAccruedPay(Company& company, bool byGroup)
{
    const auto groups = byGroup ? groupsOfPersons(company) : std::map<int, Amgrupp>();
    const auto rowOf = [&](int ik, const QString& kind, int type, const QString& name, const Number& amount) {
        const Amgrupp& group = lookUp(groups, ik);
        return Amgruaru{{}, group.amgrupp.trimmed(), group.grupinimi, kind, type, name, amount};
    };
    // In text order the kinds run blank, H, L, P: basic, sick, additional and vacation pay. Within
    // L, type 0 comes before the numbered types.
    const auto key = [](const Amgruaru& row) {
        return std::tuple(Alphabetical(row.amgrupp), row.amgrupp, row.liik, row.tasukood);
    };

    std::vector<Amgruaru> rows;
    for (const Tariif& pay : company.table<Tariif>().all())
        if (!byGroup || (pay.kuunr == company.month() && groups.contains(pay.ik)))
            rows.insert(rows.end(), {rowOf(pay.ik, " ", 0, "Põhitasu", pay.pohi_p),
                                     rowOf(pay.ik, "P", 0, "Puhkusetasu", pay.puhk_vm - pay.lapsepuhk),
                                     rowOf(pay.ik, "H", 0, "Haigustasu", pay.haig_vm),
                                     rowOf(pay.ik, "L", 0, "Lisatasu", pay.tdtasu)});
    rows = mergedRuns(sortedBy(std::move(rows), key), key,
                      [](Amgruaru& total, const Amgruaru& row) { total.summa += row.summa; });

    const auto types = keyedBy(company.table<Tliik>().all(), &Tliik::id);
    for (const Tasud& pay : calculatedPays(company))
        if (types.contains(pay.liik) && (!byGroup || groups.contains(pay.ik)))
            rows.push_back(rowOf(pay.ik, "L", pay.liik, types.at(pay.liik).liik, pay.summa));
    // Zeros are dropped only after the merge, so amounts that cancel out within a merged row
    // vanish too.
    std::erase_if(rows, [](const Amgruaru& row) { return row.summa.isZero(); });
    return sortedBy(std::move(rows), key);
}

} // namespace tolvik::reports
