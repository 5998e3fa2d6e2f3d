#pragma once

#include "company/company.h"

namespace tolvik::database {

/// The tables of the schema file with their fields, by file name.
std::map<QString, std::vector<storage::Column>> readSchema(const Installation& installation);

/// Hears of each table before it is rebuilt, and whether it is a new one.
using StructureLog = std::function<void(const QString& file, bool added)>;

/// Brings every table in line with the schema file, repairs old data and sorts. A table that cannot be rebuilt is
/// reported and stays as it was; false then.
bool strcontt(Company& company, const StructureLog& log = {});

/// The version stamp `vers.txt` of a company's data.
struct Stamp {
    QString version;
    QString release = ".00";

    static constexpr auto file = "vers.txt";
    static Stamp ofProgram();
    static Stamp read(Company& company);
    static Stamp parse(const QByteArray& content);
    QByteArray content() const;
    bool operator==(const Stamp&) const = default;
};

/// Brings data of another version in line, and only then stamps it. False when the company cannot be opened.
bool upgrade(Company& company, const StructureLog& log = {});

} // namespace tolvik::database
