// The program's own pow, floor, frexp and modf (libpng's needs, libm
// loaded only when one is called) give the maths library's results.
#include <gtest/gtest.h>

#include <cmath>

TEST(MathsOnDemand, GivesTheMathsLibrarysResults) {
    // Through volatile values: the compiler may not work them out itself.
    volatile double two = 2, ten = 10, minus = -1.5, mixed = 12.75;
    EXPECT_EQ(::pow(two, ten), 1024.0);
    EXPECT_EQ(::pow(ten, -two), 0.01);
    EXPECT_EQ(::floor(minus), -2.0);
    int exponent = 0;
    EXPECT_EQ(::frexp(mixed, &exponent), 0.796875);
    EXPECT_EQ(exponent, 4);
    double whole = 0;
    EXPECT_EQ(::modf(mixed, &whole), 0.75);
    EXPECT_EQ(whole, 12.0);
}
