#pragma once

#include "records/persons.h"
#include "widgets/window.h"

namespace tolvik::registers {

/// A contract while a card has it open, with the fields that the cards of both models share.
class ContractEntry {
public:
    explicit ContractEntry(const Leping& opened);
    /// As it is to be stored.
    Leping contract() const;

    void addDates(widgets::Panel& panel);
    void addPostings(widgets::Panel& panel, Company& company);
    void addOccupation(widgets::Panel& panel, Company& company);
    /// `changed` runs after the pay basis or its amount has changed.
    void addBasePay(
        widgets::Panel& panel, const widgets::Action& changed = [] {});
    void addVacation(widgets::Panel& panel);

    Leping row;
    bool taxFree;
    Number supplementPercent;
    /// The amount of the chosen pay basis.
    Number amount;
    widgets::Field* endField = nullptr;

private:
    enum class VacationBasis { Unchosen, FixedPay, Average };

    VacationBasis vacationBasis_;
};

} // namespace tolvik::registers
