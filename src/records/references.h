#pragma once

#include "records/tables.h"

#include <tuple>

namespace tolvik::inline records {

/// A field of one table that holds the code of another table's row: the one place that says so. The registers refuse
/// to change or delete a code that a reference holds, the merge of two persons renumbers every reference to a
/// person, and the sort drops the rows whose code has gone.
template <class From, class To, class Code>
struct Reference {
    using Source = From;
    using Target = To;

    Code From::*field;
    Code To::*code;
    /// Where the code is then in use, as the refusals name it. Without one the rows follow their target: they neither
    /// keep it from being deleted nor stop a merge.
    const char* place = nullptr;
    /// Only the rows that pass hold on to their target; without it all do.
    bool (*holds)(const From&) = nullptr;
};

template <class From, class To, class Code, class... Rest>
Reference(Code From::*, Code To::*, Rest...) -> Reference<From, To, Code>;

/// Every reference, those to one target in the order in which the refusals name their places.
inline const auto references = std::tuple{
    Reference{&Ametid::amgrupp, &Amgrupp::amgrupp, "ametites"},
    Reference{&Leping::amkood, &Ametid::amkood, "lepingutes"},
    Reference{&Leping::osakond, &Osakond::osakond, "töölepingutes"},
    Reference{&Leping::p_osakond, &Osakond::osakond, "töölepingutes"},
    Reference{&Kpliik::osakond, &Osakond::osakond, "kinnipidamiste liikides"},
    Reference{&Tasud::osakond, &Osakond::osakond, "tasudes"},
    Reference{&Ik::osakond, &Osakond::osakond, "isikuandmetes"},
    Reference{&Leping::konto, &Konto::konto, "töölepingutes"},
    Reference{&Leping::p_konto, &Konto::konto, "töölepingutes"},
    Reference{&Kpliik::konto, &Konto::konto, "kinnipidamiste liikides"},
    Reference{&Tliik::konto, &Konto::konto, "tasuliikides"},
    Reference{&Kaader::pank, &Pangad::kood, "isikuandmetes"},
    Reference{&Pkontod::pank, &Pangad::kood, "pangakontodes"},
    Reference{&Vmleht::pank, &Pangad::kood, "väljamaksulehtedel"},
    Reference{&Kaader::mk_linn, &MkLinn::mk_linn, "isikuandmetes"},
    Reference{&Hleht::mk_linn, &MkLinn::mk_linn, "haiguslehtedel"},
    Reference{&Kaader::palgaarve, &Pkontod::id, "isikuandmetes"},
    Reference{&Kaader::avansarve, &Pkontod::id, "isikuandmetes"},
    Reference{&Avanss::arve, &Pkontod::id, "vahemaksetes"},
    Reference{&Kinnip::arvele, &Pkontod::id, "kinnipidamistes"},
    Reference{&Tliik::arvelt, &Pkontod::id, "tasuliikides"},
    Reference{&Tasud::arve, &Pkontod::id, "tasudes"},
    Reference{&Kinnip::kpkood, &Kpliik::kpkood, "kinnipidamistes"},
    Reference{&Tasud::liik, &Tliik::id, "tasudes"},
    Reference{&Tliik::tyyp, &Ttyyp::id, "tasuliikides"},
    // A person's own rows.
    Reference{&Leping::ik, &Ik::ik, "tööleping"},
    Reference{&Kinnip::kellele, &Ik::ik, "väljamakstud kinnipidamine",
              +[](const Kinnip& deduction) { return deduction.makstud > 0; }},
    Reference{&Tariif::ik, &Ik::ik},
    Reference{&Avanss::ik, &Ik::ik},
    Reference{&Hleht::ik, &Ik::ik},
    Reference{&Hjaotus::ik, &Ik::ik},
    Reference{&Kaader::ik, &Ik::ik},
    Reference{&Kinnip::ik, &Ik::ik},
    Reference{&Puhkused::ik, &Ik::ik},
    Reference{&Pjaotus::ik, &Ik::ik},
    Reference{&Tasud::ik, &Ik::ik},
    Reference{&Vmaks::ik, &Ik::ik},
    Reference{&Vmaks::kellelt, &Ik::ik},
    Reference{&Vmaks::aykood, &Ik::ik},
    Reference{&Vmdet::ik, &Ik::ik},
    Reference{&Pohip::ik, &Ik::ik},
    Reference{&Mvaba::ik, &Ik::ik},
    Reference{&Komand::ik, &Ik::ik},
    Reference{&Isikkinn::ik, &Ik::ik},
};

/// The posting account settings hold codes of these registers too, in any of their cells.
template <class To>
constexpr bool inPostingSettings = std::same_as<To, Osakond> || std::same_as<To, Konto>;
/// The settings of the payment orders name the accounts that the company pays from.
template <class To>
constexpr bool inBankSettings = std::same_as<To, Pkontod>;

// What a person has been paid, sent or declared in the months still open holds the person too, beyond the
// references above: `registers::paidOrDeclared` says what it is, for the deletes of persons and contracts and the
// merge.

/// Calls `visit` with each reference to rows of `To`, in the order of the map.
template <class To, class Visit>
void forEachReferenceTo(Visit&& visit)
{
    std::apply(
        [&](const auto&... reference) {
            const auto one = [&](const auto& each) {
                if constexpr (std::same_as<typename std::decay_t<decltype(each)>::Target, To>)
                    visit(each);
            };
            (one(reference), ...);
        },
        references);
}

} // namespace tolvik::inline records
