#pragma once

#include "storage/declaration.h"

namespace tolvik::inline records {

inline constexpr auto schemaFile = "vorkest.str";

using Declarations = std::vector<const storage::Declaration*>;

/// The tables that every company has, month archives included, by name.
const Declarations& companyTables();
/// The tables that come with the program.
const Declarations& shippedTables();
/// The schema file: one row for each field of each company table.
storage::Dbf schemaTable();

} // namespace tolvik::inline records
