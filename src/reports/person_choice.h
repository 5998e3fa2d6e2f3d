#pragma once

#include "company/company.h"
#include "records/accrual.h"
#include "records/persons.h"

#include <set>

namespace tolvik::reports {

/// Whom a report or a payment covers. The values are the places of the options on the forms.
enum class Scope { Unset = 0, Everybody = 1, Department = 2, Group = 3, Picked = 4 };

struct PersonChoice {
    Scope scope = Scope::Everybody;
    QString department = {};
    /// An occupation group's code.
    QString group = {};
    std::set<int> picked = {};
};

inline constexpr auto noPersons = "  Puuduvad andmed isikute kohta";
inline constexpr auto nobodyPicked = "  Ühtegi isikut pole aruandesse valitud ";

/// Why the choice cannot be used: its department or group does not exist. No text when it can.
QString refusalOf(Company& company, const PersonChoice& choice);
/// `a_tekst`: the name of the chosen department or group; no text for the other scopes.
QString coverageOf(Company& company, const PersonChoice& choice);
/// By name.
std::vector<Ik> chosenPersons(Company& company, const PersonChoice& choice);
/// The rows of the calculation table that belong to the chosen persons, by name.
std::vector<Tariif> chosenCalculations(Company& company, const PersonChoice& choice);

/// Whether there are calculations, and of a month that the calendar has.
bool hasCalculationMonth(Company& company);
/// Says how many of the rows are not calculated; no text when all are.
QString uncalculatedNotice(const std::vector<Tariif>& rows);

/// A row of `ivalik`: a person who is offered for a choice by hand.
struct Candidate {
    int ik = 0;
    QString nimi;      ///< "Saar, Mari"
    bool atd = false;  ///< the person's pay is calculated
    bool teha = false; ///< ticked
};

/// Whose contracts qualify; a person without a contract always does.
enum class Contracts { OpenEnded, NotEndedBeforeMonth };

/// By name, none of them ticked.
std::vector<Candidate> ivalik(Company& company, Contracts contracts);

} // namespace tolvik::reports
