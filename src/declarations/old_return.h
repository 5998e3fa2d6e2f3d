#pragma once

#include "declarations/tax_return.h"

namespace tolvik::declarations {

// The return in the form used up to 2001, whose totals and lines the user may change by hand.

/// A line of `fdsdl1`, with its texts read as numbers.
struct OldLine : Record {
    QString isikukood;
    QString nimi;
    Number sotsmaks;
    Number tulumaks;
    Number tulum26, tulum15, tulum10, tulum5;
    Number sotsm_tulu;
    QString on_tr;
};

std::vector<OldLine> oldLines(Company& company);
/// Stores one amount of a line.
void saveOldAmount(Company& company, const OldLine& line, Number OldLine::*amount);
/// Takes the lines without tax and taxable income out of `fdsdl1`.
void dropEmptyOldLines(Company& company);

/// The totals as last stored, with today's date and part B of the active month.
TaxReturn storedOldReturn(Company& company);
/// Stores the record, and the signers that this form edits.
void storeOldReturn(Company& company, const TaxReturn& tsd);
/// Computes and stores `fdsdl1` and the totals anew. The signers are those that the form `holds`.
TaxReturn computeOldReturn(Company& company, const TaxReturn& holds);

} // namespace tolvik::declarations
