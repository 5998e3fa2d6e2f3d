#pragma once

#include "company/company.h"

namespace tolvik::database {

/// The tables of the schema file with their fields, by file name.
std::map<QString, std::vector<storage::Column>> readSchema(const Installation& installation);

/// Hears each line of a run's log: a table as it is rebuilt (" lisatud - " before a new one), and a table whose rows
/// do not fit the new fields, with the field and the value.
using StructureLog = std::function<void(const QString& line)>;

/// Brings every table in line with the schema file, repairs old data and sorts. A table that cannot be rebuilt stays
/// as it was and is logged, or reported when it cannot be read, and the run goes on with the others; false then. A
/// calendar without months stays as it was too, and then nothing that goes by the months is repaired or sorted.
bool strcontt(Company& company, const StructureLog& log = {});

/// The tables that are not yet as the schema file gives them, such as "LEPING.DBF", or "VMAKS.DBF on rikutud" for one
/// that cannot be read; the calendar also while none of its rows has a month.
QStringList unconvertedTables(Company& company);

/// The version stamp `vers.txt` of a company's data.
struct Stamp {
    QString version;
    QString release = ".00";

    static constexpr auto file = "vers.txt";
    static Stamp ofProgram();
    static Stamp read(Company& company);
    static Stamp parse(const QByteArray& content);
    QByteArray content() const;
    /// Whether it names a later program than `other`; false when either is not made of numbers.
    bool isLaterThan(const Stamp& other) const;
    /// Whether its version and release are made of numbers.
    bool isNumbered() const;
    /// Whether data so stamped is converted when `other` opens it: it is neither the same nor later.
    bool isConvertedBy(const Stamp& other) const { return *this != other && !isLaterThan(other); }
    /// Whether it names a release that kept the password row when protection was switched off. A missing stamp, or one
    /// not made of numbers, says nothing of the kind, so the row that it finds still protects.
    bool keptPasswordWhenOff() const;
    bool operator==(const Stamp&) const = default;
};

/// Whether the company's password row is one that an older release left behind when protection was switched off: the
/// settings say off and the stamp names such a release. The conversion drops it, and the opening that converts does
/// not ask for it.
bool hasLeftOverPassword(Company& company);

/// Brings data of an earlier version in line, and stamps it once every table is. False when the company cannot be
/// opened: its data is of a later version, another copy uses it, or its safety archive could not be made.
bool upgrade(Company& company, const StructureLog& log = {});

} // namespace tolvik::database
