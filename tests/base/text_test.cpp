/*
 * Month arithmetic, Estonian wording and sorting, and code page encoding are pinned down to the
 * exact blanks and bytes they produce.
 */
#include "support/support.h"

namespace tolvik {
namespace {

TEST(Month, CountsAcrossYears)
{
    EXPECT_EQ(Month(200412) + 1, Month(200501));
    // 24 months back is 200201, and one more crosses into 200112.
    EXPECT_EQ(Month(200401) - 25, Month(200112));
    EXPECT_EQ(Month(200406) - Month(200212), 18);
    EXPECT_EQ(Month(200402).lastDay(), QDate(2004, 2, 29));
    EXPECT_EQ(e_kuupaev({2004, 3, 5}), " 5. märts 2004");
    // Month 13 adds no name and raises no fault.
    EXPECT_EQ(eestikuu(3, NameForm::Omas) + eestikuu(13), "Märtsi    ");
}

TEST(Text, WritesAmountsInWords)
{
    // Rounding to cents comes before the split, so 1.999 gives two krooni, not one and 100 senti.
    // The minus sign is dropped, and 1000000000 comes back as padded digits.
    const std::pair<Number, const char*> cases[]{{1234.5_n, "üks tuhat kakssada kolmkümmend neli krooni ja 50 senti"},
                                                 {10000, "kümme tuhat krooni ja 00 senti"},
                                                 {2000015, "kaks miljonit viisteist krooni ja 00 senti"},
                                                 {-0.07_n, "null krooni ja 07 senti"},
                                                 {1.999_n, "kaks krooni ja 00 senti"},
                                                 {1000000000, "    1000000000"}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(sum_sona(amount), words);
}

TEST(Text, PutsTheSurnameFirst)
{
    // A comma marks a name already in order; a single name keeps a trailing blank.
    EXPECT_EQ(pernim(" Mari Liis Saar "), "Saar Mari Liis");
    EXPECT_EQ(pernim("Saar, Mari"), "Saar, Mari");
    EXPECT_EQ(pernim("Saar"), "Saar ");
}

TEST(Text, SortsByTheEstonianAlphabet)
{
    const std::vector<QString> names{"Üksik", "tamm", "Äär", "Zirk", "Saare", "Õun", "Šmidt", "Saar"};
    // Z sorts between Š and T, and case does not matter.
    EXPECT_THAT(sortedBy(names, [](const QString& name) { return Alphabetical(name, "Ülo"); }),
                ElementsAre("Saar", "Saare", "Šmidt", "Zirk", "tamm", "Õun", "Äär", "Üksik"));
}

TEST(CodePage, SubstitutesLettersThatItLacks)
{
    // The literal is split because the a would otherwise be read as another hex digit of \x9e.
    EXPECT_EQ(CodePage::windows1252().encode("õšžāЖ"), QByteArray("\xf5\x9a\x9e"
                                                                  "a?"));
    EXPECT_EQ(CodePage::dos850().encode("õš\x1a"), QByteArray("\xe4s\x1a"));
}

} // namespace
} // namespace tolvik
