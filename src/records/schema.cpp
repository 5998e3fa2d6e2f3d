/*
 * Builds the lists of table declarations and writes the company's list out as a table that
 * describes every field. Both lists go through one template that adds the archive declarations,
 * and the schema is read from the company list, so a table added there reaches the schema too.
 * Each list is built at its first call and kept until the program ends. It holds bare pointers, so
 * the declarations must live as long.
 */
#include "records/schema.h"

#include "base/rows.h"
#include "records/tables.h"

namespace tolvik::inline records {
namespace {

template <class... Rows>
Declarations withArchives()
{
    Declarations tables{&Rows::declaration()..., &Archived<Rows>::declaration()...};
    // Declarations without a name drop out here, so neither the lists nor the schema get a
    // nameless table.
    std::erase_if(tables, [](const auto* table) { return table->name.isEmpty(); });
    return sortedBy(tables, &storage::Declaration::name);
}

} // namespace

const Declarations& companyTables()
{
    static const Declarations tables =
        withArchives<Ajatasud, Ametid, Amgruaru, Amgrupp, Avanss, Fdsd, Fdsdl1, Fdsdl2, Hjaotus, Hleht, Ik, Isikkinn,
                     Kaader, Kalender, Kellele, Keys, Kinkont, Kinnip, KomanGr, KomanPq, Komand, Konto, Kpliik, Leping,
                     Lisa1, Lisa2, MKorr, MkLinn, Mvaba, Osakond, Pangad, Pank, Parand, Pjaotus, Pkontod, Pohip,
                     Pomanik, Puhkused, Tariif, Tasud, Tasuliik, Tliik, TsdL4, TsdL5, TsdL6, TsdL7, Ttyyp, Tulumax,
                     Tykiliik, Tykitasu, Vmaks, Vmdet, Vmleht, Yhik, Ykandele>();
    return tables;
}

const Declarations& shippedTables()
{
    static const Declarations tables = withArchives<Litsents, Mkor1, Ttyy1, Tululiik>();
    return tables;
}

// Gives one row for each column: a table with five fields takes five rows, in declared order, and
// the tables follow by name.
storage::Dbf schemaTable()
{
    std::vector<storage::Column> columns{{"name", 'C', 12},     {"field_name", 'C', 10}, {"field_type", 'C', 1},
                                         {"field_len", 'N', 3}, {"field_dec", 'N', 3},   {"field_null", 'L', 1},
                                         {"field_nocp", 'L', 1}};
    // No table has defaults, rules, a long name, triggers or a comment.
    for (const char* unused : {"field_defa", "field_rule", "field_err", "table_rule", "table_err", "table_name",
                               "ins_trig", "upd_trig", "del_trig", "table_cmt"})
        columns.push_back({unused, 'C', 1});

    storage::Dbf schema(columns);
    // The values fill the seven leading columns by position, so the unused columns must stay
    // behind them.
    for (const storage::Declaration* table : companyTables())
        for (const storage::Column& field : table->columns)
            schema.append({table->file().toUpper(), field.name.toUpper(), QString(field.type), field.width,
                           field.decimals, false, false});
    return schema;
}

} // namespace tolvik::inline records
