#pragma once

#include "support/support.h"

#include <QTemporaryDir>

namespace tolvik::storage {

/// A table with a field of every type.
struct Specimen : Record {
    TABLE(Specimen, "proov", "proov_a");
    FIELD(id, Id);
    FIELD(nimi, Text<12>);
    FIELD(arve, Digits<16>);
    FIELD(summa, Money);
    FIELD(paev, Date);
    FIELD(aeg, DateTime);
    FIELD(jah, Logical);
    FIELD(jutt, Memo);
};

class StoreTest : public testing::Test {
protected:
    StoreTest() { table.create(); }

    QTemporaryDir directory;
    Folder folder{directory.path()};
    Table<Specimen> table{folder};
    /// Another copy of the program.
    Folder otherFolder{directory.path()};
    Table<Specimen> other{otherFolder};
};

} // namespace tolvik::storage
