#pragma once

#include "company/user.h"
#include "storage/table.h"

namespace tolvik::inline company {

/// The program folder `wkataloog`, and this running copy's place among the copies that share it.
///
/// Each copy keeps a marker NNNxFFF.usr (session number, company id) locked for as long as it lives; a marker that
/// can be locked is a dead copy's. NNNxFFF.nam beside it says who the user is.
class Installation {
public:
    Installation(const QString& programFolder, User& user);

    storage::Folder& folder() { return folder_; }
    User& user() const { return user_; }
    template <class Row>
    storage::Table<Row> table()
    {
        return storage::Table<Row>(folder_);
    }

    /// A file that comes with the program: in the program folder, else beside the executable.
    QString shippedFile(const QString& name) const;
    template <class Row>
    std::vector<Row> shipped() const
    {
        return storage::rowsOf<Row>(storage::Dbf::read(shippedFile(Row::declaration().file())));
    }

    /// A value of the installation's `paigaldus.ini`, as "group/name". The file comes with the program.
    QString setting(const QString& name) const;

    /// Registers this copy as working on the company, and in its folder when one is given; false when no marker can
    /// be made.
    bool sisselog(int companyId, const QString& companyFolder = {});
    /// Ends the registration.
    void valjalog();
    /// Whether another live copy works on the company, or in its folder under another company's name, listed or not.
    /// If so, the user has been told who, as far as the markers tell.
    bool onfis(int companyId, const QString& folder = {});
    /// The ids of the listed companies whose folder is this one, however it is spelt.
    std::vector<int> companiesIn(const QString& folder);
    /// Whether two spellings of folders, absolute or from the program folder, name one folder, links resolved.
    bool isSameFolder(const QString& folder, const QString& other) const;
    /// Whether the folder, absolute or from the program folder, is the program folder or holds it, links resolved: a
    /// company's tables, counters and settings there would mix with the program's own.
    bool holdsProgramFolder(const QString& folder) const;
    /// Whether any other copy runs. If so, the user has been told who.
    bool onsees();

private:
    /// Deletes the markers of dead copies; returns the base names of the other live ones.
    QStringList sweep(const QString& pattern);
    bool refuseIfUsed(const QStringList& patterns, const QString& what, bool isAttended = false);
    /// Whether a copy other than this one works in the folder.
    bool isAttendedByOthers(const QString& folder);
    /// As `companiesIn`, with the rows deleted from the list, whose copies may still be working.
    std::vector<int> companiesEverIn(const QString& folder);

    storage::Folder folder_;
    User& user_;
    QString marker_;
    std::optional<storage::File> heldMarker_;
    /// The locks of the folder that this copy works in, which hold its presence there.
    std::unique_ptr<storage::Locks> companyLocks_;
    QString companyFolder_;
    Guard presence_;
};

} // namespace tolvik::inline company
