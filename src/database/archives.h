#pragma once

#include "company/company.h"

namespace tolvik::database {

/// Moves whole rows between a working table and its month archive, field by field by name. Within a transaction.
class Archive {
public:
    /// Creates the archive's file when it is missing.
    Archive(Company& company, const QString& working, const QString& archive);
    template <class Row>
    static Archive of(Company& company)
    {
        return {company, Row::declaration().name, Row::declaration().archive};
    }

    /// Drops the archive's rows of the month, and those without any.
    void forget(Month month) const;
    /// Appends the working rows, or the given ones; those without a month get this one. A row of another month is
    /// not archived a second time.
    void store(Month month, const std::optional<std::vector<int>>& records = {}) const;
    void clearWorking() const;
    /// Copies the month's rows into the working table; returns how many.
    int bringBack(Month month) const;
    /// Moves the month's rows out of the archive, into a working table that may still have some of them.
    void reclaim(Month month) const;

private:
    std::vector<int> archivedIn(const Value& month) const;
    std::vector<int> notYetArchived(Month month, std::vector<int> records) const;
    void copyBack(const std::vector<int>& records) const;

    storage::Folder& folder_;
    QString working_;
    QString archive_;
};

} // namespace tolvik::database
