/*
 * Defines the declarations of the tables, most by a macro and three as copies of another table's
 * fields under a name of their own. Each copy calls its source's declaration() while its own
 * static is being set up, so the source is ready first whatever the order of the calls. A field
 * added to a source therefore reaches its copy as well.
 */
#include "records/tables.h"

namespace tolvik::inline records {
namespace {

/// The same fields in another table.
storage::Declaration twinOf(storage::Declaration table, const char* name, const char* archive = "")
{
    // The declaration came by value, so the source keeps its own name.
    table.name = name;
    // The archive is set even when the caller gives none, or the copy would carry the archive name
    // of its source.
    table.archive = archive;
    return table;
}

} // namespace

DEFINE_TABLE(Puhkused)
DEFINE_TABLE(Pjaotus)
DEFINE_TABLE(Hleht)
DEFINE_TABLE(Hjaotus)
DEFINE_TABLE(Tariif)
DEFINE_TABLE(Avanss)
DEFINE_TABLE(Kinnip)
DEFINE_TABLE(Srsaajad)
DEFINE_TABLE(Srarhiiv)
DEFINE_TABLE(Komand)
DEFINE_TABLE(KomanGr)
DEFINE_TABLE(KomanPq)
DEFINE_TABLE(TsdL4)
DEFINE_TABLE(TsdL5)
DEFINE_TABLE(TsdL6)
DEFINE_TABLE(TsdL7)
DEFINE_TABLE(MKorr)
DEFINE_TABLE(Ykandele)
DEFINE_TABLE(Amgruaru)
DEFINE_TABLE(Kinkont)
DEFINE_TABLE(Mkorxmls)
DEFINE_TABLE(Ametid)
DEFINE_TABLE(Amgrupp)
DEFINE_TABLE(Osakond)
DEFINE_TABLE(Pangad)
DEFINE_TABLE(Pank)
DEFINE_TABLE(MkLinn)
DEFINE_TABLE(Konto)
DEFINE_TABLE(Pkontod)
DEFINE_TABLE(Pomanik)
DEFINE_TABLE(Kellele)
DEFINE_TABLE(Isikkinn)
DEFINE_TABLE(Kpliik)
DEFINE_TABLE(Fdsd)
DEFINE_TABLE(Lisa1)
DEFINE_TABLE(Parand)
DEFINE_TABLE(Fdsdl1)
DEFINE_TABLE(Fdsdl2)
DEFINE_TABLE(Kalender)
DEFINE_TABLE(Tulumax)
DEFINE_TABLE(Mvaba)
DEFINE_TABLE(Keys)
DEFINE_TABLE(Kvlogi)
DEFINE_TABLE(Pohip)
DEFINE_TABLE(Vmleht)
DEFINE_TABLE(Vmaks)
DEFINE_TABLE(Vmdet)
DEFINE_TABLE(Ttyyp)
DEFINE_TABLE(Yhik)
DEFINE_TABLE(Tliik)
DEFINE_TABLE(Tasud)
DEFINE_TABLE(Tululiik)
DEFINE_TABLE(Tasuliik)
DEFINE_TABLE(Ajatasud)
DEFINE_TABLE(Tykiliik)
DEFINE_TABLE(Tykitasu)
DEFINE_TABLE(Ik)
DEFINE_TABLE(Kaader)
DEFINE_TABLE(Leping)
DEFINE_TABLE(Firmad)
DEFINE_TABLE(Kasutaja)
DEFINE_TABLE(Vead)
DEFINE_TABLE(Litsents)
DEFINE_TABLE(Printers)

const storage::Declaration& Lisa2::declaration()
{
    static const auto table = twinOf(Lisa1::declaration(), "lisa2", "l2_arh");
    return table;
}

const storage::Declaration& Mkor1::declaration()
{
    // No archive is passed, so this copy has an empty archive name, whereas lisa2 gets one of its
    // own.
    static const auto table = twinOf(Mkorxmls::declaration(), "mkor1");
    return table;
}

const storage::Declaration& Ttyy1::declaration()
{
    static const auto table = twinOf(Ttyyp::declaration(), "ttyy1");
    return table;
}

} // namespace tolvik::inline records
