#pragma once

#include "records/persons.h"
#include "widgets/window.h"

namespace tolvik::registers {

// The drop-down lists and searches that many forms share.

widgets::Choices personChoices(const std::vector<Ik>& persons);
/// Code and name, in code order.
widgets::Choices accountChoices(Company& company);
widgets::Choices departmentChoices(Company& company);
/// By name.
widgets::Choices payTypeChoices(Company& company);
/// Name and code, in stored order.
widgets::Choices bankChoices(Company& company);
/// The same after an empty entry, for a person who may have no bank.
widgets::Choices bankChoicesOrNone(Company& company);
/// Name, code and group.
widgets::Choices occupationChoices(Company& company);
/// "Jaanuar" is 1.
widgets::Choices monthChoices();

/// A list of codes with the chosen one's name beside it.
widgets::Field& codeWithName(widgets::Panel& panel, const QString& label, QString& code,
                             const widgets::Choices& choices);

/// `otsiisik`, `otsilep`: asks for the beginning of a surname until `goTo` finds one, or the user gives up.
void findPerson(const std::function<bool(const QString& beginning)>& goTo, const QString& notFound);
bool surnameBegins(const Ik& person, const QString& beginning);

/// Lets the user pick one line of a list; absent on Esc. `status` stands before the keys, below the list.
std::optional<Value> pickFrom(const QString& title, widgets::Choices choices, const QString& status = {});

} // namespace tolvik::registers
