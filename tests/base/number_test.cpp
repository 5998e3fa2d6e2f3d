/*
 * Number has to carry fractions exactly until a caller rounds, and report a Fault for results it
 * cannot hold; kroonix5 then rounds amounts to cash.
 */
#include "support/support.h"

namespace tolvik {
namespace {

TEST(Number, StaysExactUntilRounded)
{
    // 5001 / 168 is 29.767857..., with no finite decimal form; cut to 29.77 first, the product
    // would be 2500.68.
    EXPECT_EQ(Number(5001) / 168 * 84, 2500.5_n);
    EXPECT_EQ((Number(5001) / 168 * 84).rounded(), 2501);
    EXPECT_EQ(0.1_n + 0.2_n, 0.3_n);
    EXPECT_LT(Number(1) / -3, -0.333333_n);
}

TEST(Number, RoundsHalvesAwayFromZero)
{
    // A binary double holds 1.005 slightly low and would print 1.00. A negative that rounds to
    // zero loses its sign.
    const std::tuple<Number, int, const char*> cases[]{{12.5_n, 0, "13"},
                                                       {-12.5_n, 0, "-13"},
                                                       {1.005_n, 2, "1.01"},
                                                       {-0.004_n, 2, "0.00"},
                                                       {0.07_n, 2, "0.07"},
                                                       {Number(2) / 3, 4, "0.6667"},
                                                       {9999999999999999, 0, "9999999999999999"}};
    for (const auto& [number, decimals, text] : cases)
        EXPECT_EQ(number.toString(decimals), text);
    EXPECT_EQ((-1.99_n).truncated(), -1);
}

TEST(Number, RefusesWhatItCannotHold)
{
    // This is 10^36 and must still fit; its square, 10^72, must not.
    const Number huge = Number(1'000'000'000'000'000'000) * 1'000'000'000'000'000'000;
    EXPECT_EQ(faultOf([&] { huge* huge; }), Fault::Overflow);
    EXPECT_EQ(faultOf([&] { huge.toInt64(); }), Fault::Overflow);
    EXPECT_EQ(faultOf([] { Number(1) / 0; }), Fault::DivisionByZero);
    for (const QString text : {"", "-", "1.2.3", "1 2", "12a"})
        EXPECT_FALSE(Number::parse(text)) << text.toStdString();
    // A decimal comma and outer blanks are accepted, unlike the inner blank refused above.
    EXPECT_EQ(Number::parse(QString(" -12,50 ")), -12.5_n);
}

TEST(Rounding, CashGoesToTheNearestFiveCents)
{
    // 1.12 lies 0.02 from 1.10 but 0.03 from 1.15, so it goes down; negatives mirror this.
    const std::pair<Number, Number> cases[]{{1.12_n, 1.10_n}, {1.13_n, 1.15_n},   {1.17_n, 1.15_n},
                                            {1.18_n, 1.20_n}, {-1.13_n, -1.15_n}, {-1.12_n, -1.10_n}};
    for (const auto& [amount, cash] : cases)
        EXPECT_EQ(kroonix5(amount), cash);
}

} // namespace
} // namespace tolvik
