/*
 * Takes the active month and its model from the calendar, picks the rounding by that model, and
 * passes changed inputs to the registered answers. rounding() relies on the model that
 * readActiveMonth() last took. A refusal comes back from announce() as a value, so the caller must
 * look at it.
 */
#include "company/company.h"

#include "records/months.h"

namespace tolvik::inline company {

Company::Company(Installation& installation, const QString& path, const QString& name, int id)
    : installation_(installation), folder_(installation.folder().pathOf(path)), name_(name.trimmed()), id_(id)
{
    // The handler captures this, so the company must stay at its address while the folder can call
    // it.
    folder_.onRetryable([this](const Error& error) { return user().retry(error); });
}

void Company::readActiveMonth()
{
    const auto calendar = table<Kalender>();
    Kalender active;
    // value_or() evaluates last() even when a marked row is found, so the calendar must have a row
    // here. Without one, the default row resets the month.
    if (calendar.exists() && !calendar.isEmpty())
        active = calendar.find(&Kalender::aktiiv, true).value_or(*calendar.last());
    month_ = active.kuunr;
    monthName_ = active.kuunimi.trimmed();
    payoutModel_ = active.vma;
    if (monthRead_)
        monthRead_();
}

void Company::markActiveMonth()
{
    const auto calendar = table<Kalender>();
    if (calendar.exists() && !calendar.isEmpty() && calendar.hasField("aktiiv") &&
        !calendar.contains(&Kalender::aktiiv, true))
        calendar.modify({*calendar.last()}, [](Kalender& row) { row.aktiiv = true; });
}

Rounding Company::rounding()
{
    if (auto content = folder_.read(Yparms::file); content != yparmsContent_) {
        yparms_ = loadSettings(folder_, Yparms{.y_ymar = false});
        // Kept only after the parse, so a load that throws is tried again at the next call.
        yparmsContent_ = std::move(content);
    }
    return {payoutModel_ ? yparms_.y_ym_a : yparms_.y_ymar};
}

} // namespace tolvik::inline company

namespace tolvik::inline company {

Answer Company::announce(const InputChanges& changes)
{
    if (changes.empty())
        return {};
    if (answers_.empty())
        throw Error(Fault::Unexpected, "Arvutuste sisendite muutusele ei vasta keegi.");
    QStringList notices;
    for (const InputAnswer& answer : answers_) {
        Answer answered = answer(*this, changes);
        // The first refusal drops the notices gathered so far, and later answers are not asked.
        if (answered.refusal)
            return {{}, answered.refusal};
        if (!answered.notice.isEmpty())
            notices << answered.notice;
    }
    return {notices.join("\n\n"), {}};
}

} // namespace tolvik::inline company
