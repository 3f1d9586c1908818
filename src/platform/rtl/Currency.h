#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>

namespace velta::rtl {

class Variant;

// Delphi's Currency: a fixed-point amount with four decimal places, held as a
// 64-bit count of ten-thousandths. Sums and differences are exact; a double
// is taken in with a half going to the even neighbour, as Delphi converts.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t tenThousandths) {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // Raises EInvalidOp for NaN, infinities and amounts beyond the range.
    static Currency FromDouble(double value);
    // An amount of whole cents.
    static constexpr Currency FromCents(std::int64_t cents) { return FromRaw(cents * 100); }

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / 10000.0; }
    // Whole cents, a half cent going away from zero.
    std::int64_t Cents() const;

    // Rounded to `decimals` places (0 to 4), a half going to the even
    // neighbour: the one rounding of amounts (to the cent with 2).
    Currency RoundedTo(int decimals) const;
    // The amount times `factor` divided by `divisor` (a percentage: rate,
    // 100), to the ten-thousandth with a half to the even neighbour; the
    // product is held whole, so nothing is lost before that one rounding.
    // Raises EInvalidOp for a zero divisor or a result beyond the range.
    Currency MulDiv(Currency factor, Currency divisor) const;
    // `parts` shares to the cent that add up to the amount exactly: each the
    // amount divided by `parts` rounded to the cent, the last one taking what
    // the others leave.
    Currency ShareOf(int part, int parts) const;
    // `rate` percent of the amount, to the ten-thousandth (MulDiv by 100).
    Currency Percent(Currency rate) const { return MulDiv(rate, FromCents(10000)); }
    // `rate` percent of the amount rounded once to `decimals` places (0 to
    // 4) with a half away from zero, as the database's ROUND does; the
    // product is held whole before that rounding.
    Currency PercentRoundedAway(Currency rate, int decimals) const;
    // The amount times `quantities` (weights, counts: not money), less
    // `percentOff` percent of that product (a discount), rounded once to
    // `decimals` places (0 to 4) with a half to the even neighbour. Each
    // number is taken as the shortest decimal that reads back as it (a
    // weight of 12.34567 kg is 12.34567) and the product is held whole, so
    // nothing is lost before that one rounding. Raises EInvalidOp for NaN,
    // infinities and a result beyond the range.
    Currency Times(std::initializer_list<double> quantities, double percentOff = 0,
                   int decimals = 4) const;
    Currency Times(double quantity) const { return Times({quantity}); }

    constexpr Currency operator*(std::int64_t n) const { return FromRaw(raw_ * n); }
    constexpr Currency operator+(Currency other) const { return FromRaw(raw_ + other.raw_); }
    constexpr Currency operator-(Currency other) const { return FromRaw(raw_ - other.raw_); }
    constexpr Currency operator-() const { return FromRaw(-raw_); }
    Currency& operator+=(Currency other) {
        raw_ += other.raw_;
        return *this;
    }
    Currency& operator-=(Currency other) {
        raw_ -= other.raw_;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

// A stored or typed amount (a number, or a number's text) as an exact
// amount; Null and empty text are zero. The one conversion point of a
// dataset's or a row's value into money.
Currency CurrencyOf(const Variant& value);

}  // namespace velta::rtl
