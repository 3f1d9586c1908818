/*
 * Turns numbers and dates into text under Oracle-style format models, and reads such text back,
 * with Portuguese names and ORA- messages. When formatting, a model is first read into a small
 * description (NumberModel or DateModel), which a process-wide cache keeps; FormatNumber and
 * FormatDate then apply that description to each value. Reading dates goes another way: ReadDate
 * walks the model and the text side by side and reports a DateFault, which ParseDate reduces to a
 * yes or no and DateError turns into a message. Number reading ends in ParseNumber, with
 * ParseNumberModel first bringing the separators to a plain form. Functions that read return false
 * or a fault on bad input, while FormatDate throws.
 */
#include "platform/db/dialect/Formats.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace velta::db::dialect {

namespace {

// Indexed by month minus one. The names must stay in upper case, because cased only ever lowers
// letters and startsWithCI raises only the text it compares. None may be longer than nine
// characters, the width FormatDate pads to.
const char* const kMonths[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                               "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                               "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Used for reading only: ReadDate takes "FEB" as well as "FEV", while FormatDate prints the
// Portuguese forms.
const char* const kMonthsShortEn[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Starts on Sunday to agree with rtl::DayOfWeek, whose result less one is the index. The longest
// name, SEGUNDA-FEIRA, has the thirteen characters that FormatDate pads to.
const char* const kDays[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                             "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const kDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// Letter case of a name as the model writes it: "MON", "Mon" or "mon".
std::string cased(std::string name, std::string_view modelPart) {
    // Reads the first letter unconditionally, so modelPart must not be empty. DateModel ensures
    // this by storing up to two letters from the position where the element starts.
    const bool firstUpper = std::isupper(static_cast<unsigned char>(modelPart[0]));
    const bool secondUpper =
        modelPart.size() > 1 && std::isupper(static_cast<unsigned char>(modelPart[1]));
    // Only ASCII letters change case; the accented ones are written in upper
    // case in the tables and lowered here byte-wise for the two-byte forms.
    auto lowerUtf8 = [](std::string& s, std::size_t from) {
        for (std::size_t i = from; i < s.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                s[i] = static_cast<char>(std::tolower(c));
            } else if (c == 0xC3 && i + 1 < s.size()) {
                unsigned char d = static_cast<unsigned char>(s[i + 1]);
                // In UTF-8 the capitals from À to Þ are C3 80 to C3 9E and their small forms lie
                // 0x20 higher, so Ç (C3 87) becomes ç (C3 A7). C3 97 is the multiplication sign,
                // which has no small form.
                if (d >= 0x80 && d <= 0x9E && d != 0x97)
                    s[i + 1] = static_cast<char>(d + 0x20);
                // Steps over the second byte, which has been dealt with together with its lead
                // byte.
                ++i;
            }
        }
    };
    // The first two letters of the model decide: "MON" leaves JAN as it is, "Mon" lowers from the
    // second byte and gives Jan, "mon" lowers everything and gives jan. Starting at byte 1 works
    // because no name in the tables begins with an accented letter.
    if (!firstUpper)
        lowerUtf8(name, 0);
    else if (!secondUpper)
        lowerUtf8(name, 1);
    return name;
}

std::string pad(int value, int width) {
    char buf[32];
    // The width counts the minus sign, so -5 at width 4 gives "-005".
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

std::size_t utf8Len(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool startsWithCI(std::string_view s, std::size_t at, std::string_view prefix) {
    // This check comes first so that s[at + i] below stays inside the text.
    if (at + prefix.size() > s.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text side is raised to upper case, so the prefix has to be in upper case
        // already.
        if (std::toupper(static_cast<unsigned char>(s[at + i])) != prefix[i])
            return false;
    }
    return true;
}

// The models formatted with, each read once: a statement applies the same
// few to every row. Bounded, the oldest entry giving way; shared by the
// process's threads under a lock, each holding the model it applies.
template <class Model>
std::shared_ptr<const Model> cachedModel(std::string_view text) {
    struct Entry {
        std::string text;
        std::shared_ptr<const Model> model;
    };
    struct Cache {
        std::mutex lock;
        std::vector<Entry> entries;
        std::size_t next = 0;
    };
    constexpr std::size_t kEntries = 16;
    // A static inside a template exists once per Model type, so number and date models have
    // separate caches with sixteen entries each, and the same text may be in both.
    static Cache cache;
    {
        const std::lock_guard guard(cache.lock);
        for (const Entry& e : cache.entries) {
            if (e.text == text)
                return e.model;
        }
    }
    // The model is read outside the lock, so other threads are not held up meanwhile. Two threads
    // that miss on the same text may both add it; that costs a slot but changes no result, as
    // equal texts give equal models.
    auto model = std::make_shared<const Model>(text);
    const std::lock_guard guard(cache.lock);
    if (cache.entries.size() < kEntries) {
        cache.entries.push_back({std::string(text), model});
    } else {
        // Slots are filled in order and next starts at 0, so it points at the oldest entry once
        // the cache is full. A thread still formatting with the replaced model keeps it alive
        // through its own shared_ptr.
        cache.entries[cache.next] = Entry{std::string(text), model};
        cache.next = (cache.next + 1) % kEntries;
    }
    return model;
}

// `value` in decimal, zero-padded to `width` digits.
void appendPadded(std::string& out, int value, int width) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    const auto digits = static_cast<int>(r.ptr - buf);
    // A negative number cannot take the path below, which would put the zeros before its minus
    // sign.
    if (value < 0) {
        out += pad(value, width);
        return;
    }
    // A number wider than the width is written whole: 7 at width 2 gives "07", 123 at width 2
    // stays "123". Width 1 therefore means no padding, which FormatDate uses for FM.
    if (digits < width)
        out.append(static_cast<std::size_t>(width - digits), '0');
    out.append(buf, r.ptr);
}

}  // namespace

std::string NumberToText(double value, const NlsSettings& nls) {
    // Also catches negative zero, which printf would write as "-0".
    if (value == 0)
        return "0";
    char buf[64];
    // From 1e15 on, %.15g would switch to an exponent, so whole numbers are written out in full up
    // to 1e38. The longest result, 38 digits and a sign, fits the buffer.
    if (std::fabs(value) >= 1e15 && std::fabs(value) < 1e38 && value == std::floor(value))
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    // Exponent forms such as 1e-05 return here, ahead of the zero trimming, which would otherwise
    // eat into the exponent of a number like 1.5e+40.
    if (s.find('e') != std::string::npos || s.find('E') != std::string::npos) {
        for (char& c : s) {
            if (c == '.')
                c = nls.decimalSeparator;
        }
        return s;
    }
    const auto dot = s.find('.');
    if (dot != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // The zero before the decimal point is dropped: 0.5 becomes ".5" and -0.5 becomes "-.5". This
    // looks for '.', so it has to run before the separator is replaced below.
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    for (char& c : s) {
        if (c == '.')
            c = nls.decimalSeparator;
    }
    return s;
}

namespace {

// A number format model read once: its signs, its integer and fraction
// positions, and whether it is one at all.
struct NumberModel {
    // Read by IsNumberModel alone; FormatNumber applies the description without looking at it.
    bool isNumber = false;
    bool fm = false, leadingSign = false, trailingMinus = false, trailingSign = false,
         dollar = false;
    std::string body, intModel, fracModel;
    // textSize is the length of the model as given, FM and signs included, and sets the length of
    // the '#' overflow text. point is a position in body, firstZero one in intModel; npos means
    // there is none.
    std::size_t point = std::string::npos, firstZero = std::string::npos, textSize = 0;
    int fracDigits = 0, intPositions = 0;

    explicit NumberModel(std::string_view modelText) : textSize(modelText.size()) {
        std::string model = rtl::UpperCase(modelText);
        if (model.rfind("FM", 0) == 0) {
            fm = true;
            model.erase(0, 2);
        }
        // Has to run while the signs are still in the model, as the next steps strip them, but
        // after FM is gone, since readsAsNumber would refuse the F.
        isNumber = readsAsNumber(model);
        if (!model.empty() && model[0] == 'S') {
            leadingSign = true;
            model.erase(0, 1);
        }
        // The signs come off both ends before the body is split, so that no S or MI is left among
        // the digit positions.
        if (model.size() >= 2 && model.compare(model.size() - 2, 2, "MI") == 0) {
            trailingMinus = true;
            model.erase(model.size() - 2);
        } else if (!model.empty() && model.back() == 'S') {
            trailingSign = true;
            model.pop_back();
        }
        for (char c : model) {
            // The $ may stand anywhere in the model; it is taken out here and printed once, right
            // after the sign.
            if (c == '$')
                dollar = true;
            else
                body += c;
        }
        // For "FM999G990D00" this gives intModel "999G990" and fracModel "00", hence six integer
        // positions, two fraction digits and firstZero 6. Without a point the whole body is the
        // integer part.
        point = body.find_first_of("D.");
        intModel = body.substr(0, point);
        fracModel = point == std::string::npos ? "" : body.substr(point + 1);
        for (char c : fracModel)
            fracDigits += (c == '9' || c == '0');
        for (char c : intModel)
            intPositions += (c == '9' || c == '0');
        firstZero = intModel.find('0');
    }

    // The model without its FM holds only 9, 0, D, G, '.', ',', $, a leading
    // or trailing S or a trailing MI, and at least one digit.
    static bool readsAsNumber(std::string_view m) {
        if (m.empty())
            return false;
        bool digit = false;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const char c = m[i];
            if (c == '9' || c == '0') {
                digit = true;
                continue;
            }
            if (c == 'D' || c == 'G' || c == '.' || c == ',' || c == '$')
                continue;
            if (c == 'S' && (i == 0 || i + 1 == m.size()))
                continue;
            // MI counts only as the last two characters; the extra step passes over its I.
            if (c == 'M' && i + 2 == m.size() && m[i + 1] == 'I') {
                ++i;
                continue;
            }
            return false;
        }
        // Without this, a date model such as "DD" would pass, as D is also the decimal sign.
        return digit;
    }
};

}  // namespace

bool IsNumberModel(std::string_view model) {
    return cachedModel<NumberModel>(model)->isNumber;
}

std::string FormatNumber(double value, std::string_view modelText, const NlsSettings& nls) {
    const auto held = cachedModel<NumberModel>(modelText);
    const NumberModel& parsed = *held;
    const bool fm = parsed.fm, leadingSign = parsed.leadingSign,
               trailingMinus = parsed.trailingMinus, trailingSign = parsed.trailingSign,
               dollar = parsed.dollar;
    const std::string& body = parsed.body;
    const std::string& intModel = parsed.intModel;
    const std::string& fracModel = parsed.fracModel;
    const std::size_t point = parsed.point;
    const int fracDigits = parsed.fracDigits, intPositions = parsed.intPositions;

    const bool negative = value < 0;
    const double scale = std::pow(10.0, fracDigits);
    // The work is done on the absolute value, scaled so that the wanted fraction digits become
    // whole; the sign is put back at the end from `negative`.
    double scaled = std::fabs(value) * scale;
    // The nudge makes up for halves that binary fractions leave slightly low: 1.005 * 100 is
    // 100.49999999999999, which would round to 100, but two doubles further up it rounds to 101
    // and prints as 1.01.
    scaled = std::floor(Nudged(scaled, HUGE_VAL) + 0.5);
    char buf[80];
    std::string digits;
    if (scaled < 1e18) {
        // A whole number below 10^18 is exact as an unsigned integer: its
        // digits are those printf gives, without printf's long-hand path.
        const auto r =
            std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(scaled));
        digits.assign(buf, r.ptr);
    } else {
        std::snprintf(buf, sizeof buf, "%.0f", scaled);
        digits = buf;
    }
    // Leaves at least one integer digit in front of the fraction. With two fraction digits 0.05 is
    // "5" here, is filled up to "005", and splits into "0" and "05".
    while (static_cast<int>(digits.size()) <= fracDigits)
        digits.insert(digits.begin(), '0');
    std::string intDigits = digits.substr(0, digits.size() - static_cast<std::size_t>(fracDigits));
    std::string fracPart = digits.substr(digits.size() - static_cast<std::size_t>(fracDigits));
    // A lone zero is no digit to print; the model decides below whether it shows as a zero or as a
    // blank.
    if (intDigits == "0")
        intDigits.clear();
    // A number too large for its integer positions becomes a row of '#', one longer than the model
    // to count the place of the sign: 1000 under "999" gives "####".
    if (static_cast<int>(intDigits.size()) > intPositions)
        return std::string(parsed.textSize + 1, '#');

    // Integer part, right to left over the model.
    std::string intOut;
    // Index of the next integer digit to place, from the right; it falls below 0 once all are
    // used, and the positions left over turn into zeros or blanks.
    int di = static_cast<int>(intDigits.size()) - 1;
    // The first forced zero from the left: digits print from there on.
    const std::size_t firstZero = parsed.firstZero;
    for (int mi = static_cast<int>(intModel.size()) - 1; mi >= 0; --mi) {
        const char c = intModel[static_cast<std::size_t>(mi)];
        const bool forced =
            firstZero != std::string::npos && static_cast<std::size_t>(mi) >= firstZero;
        if (c == '9' || c == '0') {
            if (di >= 0)
                intOut.insert(intOut.begin(), intDigits[static_cast<std::size_t>(di--)]);
            else if (forced)
                intOut.insert(intOut.begin(), '0');
            else
                intOut.insert(intOut.begin(), ' ');
        } else if (c == 'G' || c == ',') {
            // A group separator prints only when a digit or a forced zero will stand to its left.
            // Under "9G999", 1234 shows its separator, while 12 has a blank there.
            const bool digitLeft = di >= 0 || (firstZero != std::string::npos &&
                                               static_cast<std::size_t>(mi) > firstZero);
            intOut.insert(intOut.begin(), digitLeft ? (c == 'G' ? nls.groupSeparator : ',') : ' ');
        } else {
            intOut.insert(intOut.begin(), c);
        }
    }
    // Zero with no fraction digits prints one 0.
    if (intDigits.empty() && fracDigits == 0 && !intOut.empty() && intOut.back() == ' ')
        intOut.back() = '0';
    std::string fracOut;
    if (point != std::string::npos) {
        fracOut += body[point] == 'D' ? nls.decimalSeparator : '.';
        std::size_t fi = 0;
        for (char c : fracModel) {
            // fracPart has exactly fracDigits characters, one for each 9 or 0 of fracModel, so fi
            // cannot run past its end.
            if (c == '9' || c == '0')
                fracOut += fracPart[fi++];
            else if (c == 'G' || c == ',')
                fracOut += c == 'G' ? nls.groupSeparator : ',';
            else
                fracOut += c;
        }
        if (fm) {
            // FM drops the trailing zeros of '9' positions.
            std::size_t keep = fracOut.size();
            // fracOut starts with the decimal sign, so model position k is output position k + 1.
            // The first '0' position or nonzero digit from the right stops the loop. The decimal
            // sign itself stays: 5 under "FM990D99" gives "5" followed by the separator.
            for (std::size_t k = fracModel.size(); k-- > 0;) {
                if (fracModel[k] != '9' || fracOut[k + 1] != '0')
                    break;
                keep = k + 1;
            }
            fracOut.erase(keep);
        }
    }
    // Sign right before the first printed character.
    std::size_t firstChar = intOut.find_first_not_of(' ');
    if (firstChar == std::string::npos)
        firstChar = intOut.size();
    // The blanks on the left are split off so that the sign and the $ stand against the number:
    // -12 under "999" gives " -12".
    std::string lead = intOut.substr(0, firstChar);
    std::string rest = intOut.substr(firstChar);
    char sign = 0;
    if (leadingSign)
        sign = negative ? '-' : '+';
    else if (!trailingMinus && !trailingSign)
        sign = negative ? '-' : (fm ? 0 : ' ');
    std::string out = lead;
    if (sign)
        out += sign;
    if (dollar)
        out += '$';
    out += rest;
    out += fracOut;
    if (trailingMinus)
        out += negative ? "-" : (fm ? "" : " ");
    if (trailingSign)
        out += negative ? "-" : "+";
    if (fm) {
        // FM removes the blanks that unused 9 positions left on the left.
        const auto b = out.find_first_not_of(' ');
        out = b == std::string::npos ? "" : out.substr(b);
    }
    return out;
}

double Nudged(double value, double toward) {
    // The negated comparison also returns NaN and the infinities unchanged. Above this limit
    // neighbouring doubles are at least 1 apart, so a step would change the whole number itself.
    if (!(std::fabs(value) < 4503599627370496.0))  // 2^52 and beyond: whole numbers already
        return value;
    // Away from zero (what rounding asks, as a rule) the next doubles of a
    // finite one are the next bit patterns: two steps without the library's
    // checks. Toward zero a step may cross it: the library's steps.
    if (value != 0 && (value > 0) == (toward > value))
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) + 2);
    // Also serves a value of zero, where adding to the bit pattern would go upward whatever the
    // direction asked for.
    return std::nextafter(std::nextafter(value, toward), toward);
}

namespace {

// A date format model read into its elements once: what each prints, with
// the FM state in force where it stands.
struct DateElement {
    enum Kind {
        Verbatim,
        Year4,
        Year3,
        Year2,
        Year1,
        MonthName,
        MonthShort,
        Month,
        Minute,
        DayName,
        DayShort,
        DayOfYear,
        Day,
        DayOfWeek,
        Hour24,
        Hour12,
        SecondOfDay,
        Second,
        Meridian,
        Quarter,
        Week,
        Julian
    };
    Kind kind;
    bool fm;
    std::string text;  // a literal, or the model's letters a name takes its case from
};

struct DateModel {
    std::vector<DateElement> elements;
    // Reading stops at the unknown element, so the elements are incomplete when this is set. The
    // error is kept as a flag, not thrown, so that a bad model is cached like any other.
    bool bad = false;  // an element not known: ORA-01821 on every use

    explicit DateModel(std::string_view model) {
        using K = DateElement::Kind;
        // Elements are matched on the upper-case copy, while literals and the letters that decide
        // a name's case come from the model itself; both are indexed by the same i.
        const std::string u = rtl::UpperCase(model);
        bool fm = false;
        std::size_t i = 0;
        auto literal = [&](std::string_view text) {
            // Neighbouring literals are joined into one element, so DD "de" MM holds a single " de
            // " between day and month.
            if (!elements.empty() && elements.back().kind == K::Verbatim)
                elements.back().text += text;
            else
                elements.push_back({K::Verbatim, fm, std::string(text)});
        };
        auto element = [&](K kind, std::size_t length) {
            elements.push_back({kind, fm, std::string(model.substr(i, 2))});
            i += length;
        };
        while (i < u.size()) {
            // The order of the tests below matters: an element must be tried before any shorter
            // one it begins with, such as MONTH before MON, DDD before DD before D, and SSSSS
            // before SS.
            auto at = [&](std::string_view p) { return u.compare(i, p.size(), p) == 0; };
            if (model[i] == '"') {
                // Text in quotes is copied without its quotes; when the closing quote is absent,
                // the rest of the model is literal.
                const auto close = model.find('"', i + 1);
                literal(
                    model.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
                i = close == std::string_view::npos ? u.size() : close + 1;
            } else if (at("FM")) {
                // FM is a switch: it holds for the elements after it until the next FM turns it
                // off again.
                fm = !fm;
                i += 2;
            } else if (at("YYYY") || at("RRRR")) {
                element(K::Year4, 4);
            } else if (at("YYY")) {
                element(K::Year3, 3);
            } else if (at("YY") || at("RR")) {
                element(K::Year2, 2);
            } else if (at("MONTH")) {
                element(K::MonthName, 5);
            } else if (at("MON")) {
                element(K::MonthShort, 3);
            } else if (at("MM")) {
                element(K::Month, 2);
            } else if (at("MI")) {
                element(K::Minute, 2);
            } else if (at("DAY")) {
                element(K::DayName, 3);
            } else if (at("DDD")) {
                element(K::DayOfYear, 3);
            } else if (at("DD")) {
                element(K::Day, 2);
            } else if (at("DY")) {
                element(K::DayShort, 2);
            } else if (at("D")) {
                element(K::DayOfWeek, 1);
            } else if (at("HH24")) {
                element(K::Hour24, 4);
            } else if (at("HH12")) {
                element(K::Hour12, 4);
            } else if (at("HH")) {
                element(K::Hour12, 2);
            } else if (at("SSSSS")) {
                element(K::SecondOfDay, 5);
            } else if (at("SS")) {
                element(K::Second, 2);
            } else if (at("AM") || at("PM")) {
                element(K::Meridian, 2);
            } else if (at("Q")) {
                element(K::Quarter, 1);
            } else if (at("WW")) {
                element(K::Week, 2);
            } else if (at("J")) {
                element(K::Julian, 1);
            } else if (at("Y")) {
                element(K::Year1, 1);
            } else if (std::isalpha(static_cast<unsigned char>(u[i]))) {
                bad = true;
                return;
            } else {
                literal(model.substr(i, 1));
                ++i;
            }
        }
    }
};

}  // namespace

std::string FormatDate(rtl::TDateTime value, std::string_view model) {
    // The comparison is negated so that NaN throws as well. This test precedes the one on the
    // model, so a date out of range is reported even under a bad model.
    if (!(value >= -693593 && value < 2958466))  // 0001-01-01 .. 9999-12-31
        throw rtl::EDatabaseError(
            "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const auto held = cachedModel<DateModel>(model);
    const DateModel& parsed = *held;
    if (parsed.bad)
        throw rtl::EDatabaseError("ORA-01821: date format not recognized");
    int y, m, d, hh, mi, ss, ms;
    rtl::DecodeDate(value, y, m, d);
    rtl::DecodeTime(value, hh, mi, ss, ms);
    std::string out;
    using K = DateElement::Kind;
    for (const DateElement& e : parsed.elements) {
        // With FM the width falls to 1, which drops the leading zeros: the 5th prints as "5" and
        // not "05".
        auto num = [&](int v, int width) { appendPadded(out, v, e.fm ? 1 : width); };
        switch (e.kind) {
            case K::Verbatim:
                out += e.text;
                break;
            case K::Year4:
                num(y, 4);
                break;
            case K::Year3:
                num(y % 1000, 3);
                break;
            case K::Year2:
                num(y % 100, 2);
                break;
            case K::Year1:
                num(y % 10, 1);
                break;
            case K::MonthName: {
                std::string name = cased(kMonths[m - 1], e.text);
                // Padded to the longest month name so that columns line up. No table name exceeds
                // the width, which keeps this unsigned subtraction from wrapping around.
                if (!e.fm)
                    name += std::string(9 - utf8Len(name), ' ');
                out += name;
                break;
            }
            case K::MonthShort:
                out += cased(kMonthsShort[m - 1], e.text);
                break;
            case K::Month:
                num(m, 2);
                break;
            case K::Minute:
                num(mi, 2);
                break;
            case K::DayName: {
                std::string name = cased(kDays[rtl::DayOfWeek(value) - 1], e.text);
                if (!e.fm)
                    name += std::string(13 - utf8Len(name), ' ');
                out += name;
                break;
            }
            case K::DayOfYear:
                // Whole days since 1 January plus one, so 1 February is 32; floor takes the time
                // of day out of the count.
                num(static_cast<int>(std::floor(value) - std::floor(rtl::EncodeDate(y, 1, 1))) + 1,
                    3);
                break;
            case K::Day:
                num(d, 2);
                break;
            case K::DayShort:
                out += cased(kDaysShort[rtl::DayOfWeek(value) - 1], e.text);
                break;
            case K::DayOfWeek:
                out += std::to_string(rtl::DayOfWeek(value));
                break;
            case K::Hour24:
                num(hh, 2);
                break;
            case K::Hour12:
                // Midnight and noon both print 12, and 13 prints 1.
                num(hh % 12 == 0 ? 12 : hh % 12, 2);
                break;
            case K::SecondOfDay:
                // 01:02:03 is 3723 seconds and prints as "03723".
                num(hh * 3600 + mi * 60 + ss, 5);
                break;
            case K::Second:
                num(ss, 2);
                break;
            case K::Meridian:
                // The hour alone chooses the text, so AM and PM in a model mean the same.
                out += hh < 12 ? "AM" : "PM";
                break;
            case K::Quarter:
                // Months 1 to 3 give 1, 4 to 6 give 2, and so on.
                out += std::to_string((m - 1) / 3 + 1);
                break;
            case K::Week:
                // Weeks are counted in sevens from 1 January, whatever its weekday: 1 to 7 January
                // are week 1, the 8th starts week 2.
                num((static_cast<int>(std::floor(value) - std::floor(rtl::EncodeDate(y, 1, 1)))) /
                            7 +
                        1,
                    2);
                break;
            case K::Julian:
                out += std::to_string(static_cast<long long>(std::floor(value)) + 2415019);
                break;
        }
    }
    return out;
}

DateFault ReadDate(std::string_view text, std::string_view model, rtl::TDateTime& value) {
    using F = DateFault;
    const std::string u = rtl::UpperCase(model);
    // What the text leaves out comes from these defaults: the current year and month, the first
    // day, midnight. "05/2024" under "MM/YYYY" is thus 1 May 2024.
    int y = rtl::YearOf(rtl::Date()), m = rtl::MonthOf(rtl::Date()), d = 1, hh = 0, mi = 0, ss = 0;
    bool pm = false, ampm = false;
    // t is the position in the text and i the one in the model; each element read moves both
    // forward.
    std::size_t t = 0, i = 0;
    auto skipBlanks = [&] {
        while (t < text.size() && text[t] == ' ')
            ++t;
    };
    // Takes between one and maxDigits digits, after any blanks. The upper limit lets "15032024" be
    // read under DDMMYYYY, the lower one lets "5/3/2024" be read under DD/MM/YYYY. Without a
    // digit, `out` is left alone.
    auto digits = [&](int maxDigits, int& out) {
        skipBlanks();
        int n = 0, v = 0;
        while (t < text.size() && n < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text[t]))) {
            v = v * 10 + (text[t] - '0');
            ++t;
            ++n;
        }
        if (n == 0)
            return false;
        out = v;
        return true;
    };
    while (i < u.size()) {
        auto at = [&](std::string_view p) { return u.compare(i, p.size(), p) == 0; };
        // Allows "10/03/2024" under a model that goes on with HH24:MI:SS; the time is then
        // midnight.
        if (t >= text.size())
            break;  // the rest of the model takes its defaults
        if (at("FM")) {
            i += 2;
        } else if (at("YYYY") || at("RRRR")) {
            if (!digits(4, y))
                return F::Literal;
            if (y == 0)
                return F::Year;
            i += 4;
        } else if (at("YY") || at("RR")) {
            const std::size_t before = t;
            if (!digits(4, y))
                return F::Literal;
            // One or two digits are completed with a century: under RR, 24 becomes 2024 and 99
            // becomes 1999, while YY takes the current century. Longer input is the year itself,
            // so "1987" is accepted here too.
            if (t - before <= 2)
                y += at("RR") ? (y < 50 ? 2000 : 1900) : (rtl::YearOf(rtl::Date()) / 100) * 100;
            else if (y == 0)
                return F::Year;
            i += 2;
        } else if (at("MONTH") || at("MON")) {
            skipBlanks();
            bool found = false;
            for (int k = 0; k < 12 && !found; ++k) {
                // The full name is tried first; otherwise "JAN" would match the start of "JANEIRO"
                // and leave "EIRO" to fail against the rest of the model.
                for (const char* name : {kMonths[k], kMonthsShort[k], kMonthsShortEn[k]}) {
                    if (startsWithCI(text, t, name)) {
                        m = k + 1;
                        t += std::string_view(name).size();
                        found = true;
                        break;
                    }
                }
            }
            if (!found)
                return F::Month;
            i += at("MONTH") ? 5 : 3;
        } else if (at("MM")) {
            if (!digits(2, m))
                return F::Literal;
            if (m < 1 || m > 12)
                return F::Month;
            i += 2;
        } else if (at("MI")) {
            if (!digits(2, mi))
                return F::Literal;
            if (mi > 59)
                return F::Minute;
            i += 2;
        } else if (at("DD")) {
            if (!digits(2, d))
                return F::Literal;
            // Only the outer limits can be checked here, as the month and year may come later in
            // the text; the length of the month is checked at the end.
            if (d < 1 || d > 31)
                return F::Day;
            i += 2;
        } else if (at("HH24")) {
            if (!digits(2, hh))
                return F::Literal;
            if (hh > 23)
                return F::Hour;
            i += 4;
        } else if (at("HH12") || at("HH")) {
            // The hour is not checked yet, because its limits depend on an AM or PM that may
            // follow.
            if (!digits(2, hh))
                return F::Literal;
            i += at("HH12") ? 4 : 2;
        } else if (at("SS")) {
            if (!digits(2, ss))
                return F::Literal;
            if (ss > 59)
                return F::Second;
            i += 2;
        } else if (at("AM") || at("PM")) {
            skipBlanks();
            ampm = true;
            // The text decides, not the model: either marker in the model accepts both AM and PM.
            pm = startsWithCI(text, t, "PM");
            if (!pm && !startsWithCI(text, t, "AM"))
                return F::Literal;
            t += 2;
            i += 2;
        } else if (std::isalpha(static_cast<unsigned char>(u[i]))) {
            // Elements that FormatDate prints but that are not read here, such as Q or J, also end
            // up at this point.
            return F::Literal;
        } else {
            // Punctuation in the model matches any punctuation or blank.
            if (std::isalnum(static_cast<unsigned char>(text[t])))
                return F::Literal;
            ++t;
            ++i;
        }
    }
    skipBlanks();
    // Blanks may follow the date, but any other text left over is a mismatch.
    if (t < text.size())
        return F::Literal;
    if (ampm) {
        if (hh < 1 || hh > 12)
            return F::Hour12;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 3 PM is 15.
        hh = hh % 12 + (pm ? 12 : 0);
    } else if (hh > 23) {
        return F::Hour;
    }
    // Refuses days the month does not have, such as 30 February, now that day, month and year are
    // all known.
    if (!rtl::IsValidDate(y, m, d))
        return F::DayOfMonth;
    // The result is written only on success, so after a fault the caller's value is as it was.
    value = rtl::EncodeDateTime(y, m, d, hh, mi, ss, 0);
    return F::None;
}

bool ParseDate(std::string_view text, std::string_view model, rtl::TDateTime& value) {
    return ReadDate(text, model, value) == DateFault::None;
}

std::string DateError(std::string_view text, std::string_view model) {
    struct FaultText {
        DateFault fault;
        const char* error;
    };
    static constexpr FaultText kFaults[] = {
        {DateFault::Year, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {DateFault::Month, "ORA-01843: not a valid month"},
        {DateFault::Day, "ORA-01847: day of month must be between 1 and last day of month"},
        {DateFault::DayOfMonth, "ORA-01839: date not valid for month specified"},
        {DateFault::Hour, "ORA-01850: hour must be between 0 and 23"},
        {DateFault::Hour12, "ORA-01849: hour must be between 1 and 12"},
        {DateFault::Minute, "ORA-01851: minutes must be between 0 and 59"},
        {DateFault::Second, "ORA-01852: seconds must be between 0 and 59"},
    };
    rtl::TDateTime ignored = 0;
    // The text is read a second time just to learn the fault, so callers of ParseDate need not
    // keep it.
    const DateFault fault = ReadDate(text, model, ignored);
    // Stands for DateFault::Literal, which has no row in the table. A text that does match would
    // get it too, so this is meant to be called after a failed read.
    std::string error = "ORA-01861: literal does not match format string";
    for (const FaultText& f : kFaults) {
        if (f.fault == fault)
            error = f.error;
    }
    return error + " ('" + std::string(text) + "', '" + std::string(model) + "')";
}

bool ParseWholeNumber(std::string_view text, std::int64_t& value) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    const bool negative = text.front() == '-';
    const std::size_t first = negative || text.front() == '+' ? 1 : 0;
    const std::size_t digits = text.size() - first;
    // Eighteen digits always fit in 64 bits, so the loop below needs no overflow check. Leading
    // zeros count towards the limit.
    if (digits == 0 || digits > 18)
        return false;
    std::int64_t whole = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        whole = whole * 10 + (text[i] - '0');
    }
    value = negative ? -whole : whole;
    return true;
}

bool ParseNumber(std::string_view textIn, const NlsSettings& nls, double& value) {
    std::string_view text = textIn;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    // A whole number of up to fifteen digits (what an id or a code bound as
    // text is, as a rule) is exact in a double: read at once.
    if (std::int64_t whole = 0;
        ParseWholeNumber(text, whole) && std::llabs(whole) < 1'000'000'000'000'000LL) {
        value = static_cast<double>(whole);
        return true;
    }
    // Group separators are dropped only when a decimal separator is present. With ',' as decimal
    // and '.' as group, "1.234,5" is 1234.5, but "1.5" has no comma and its point is taken as the
    // decimal one.
    const bool hasDecimal = text.find(nls.decimalSeparator) != std::string_view::npos;
    std::string s;
    for (char c : text) {
        if (c == nls.decimalSeparator)
            s += '.';
        else if (c == nls.groupSeparator && hasDecimal)
            continue;
        else if (c == '.' && !hasDecimal)
            s += '.';
        else
            s += c;
    }
    char* end = nullptr;
    // Writes to value before the checks that follow, so its content means nothing when the
    // function returns false.
    value = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0')
        return false;
    // strtod also understands hexadecimal numbers, "inf" and "nan"; their letters are refused
    // here.
    for (char c : s) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    }
    // A number too large for a double, such as 1e999, comes back as infinity and is refused.
    return std::isfinite(value);
}

bool ParseNumberModel(std::string_view text, std::string_view model, const NlsSettings& nls,
                      double& value) {
    const std::string u = rtl::UpperCase(model);
    char decimal = nls.decimalSeparator, group = nls.groupSeparator;
    // A model that writes a '.' and has no D fixes the separators itself, whatever the session's
    // settings: "1,234.50" under "999,990.00" is 1234.5. Apart from this choice the model is not
    // compared with the text.
    if (u.find('D') == std::string::npos && u.find('.') != std::string::npos) {
        decimal = '.';
        group = ',';
    }
    std::string s;
    for (char c : text) {
        if (c == group || c == '$' || c == ' ')
            continue;
        s += c == decimal ? '.' : c;
    }
    // The text now has '.' for its decimal sign and no group signs, so ParseNumber gets matching
    // settings; with the session's own it might take the point for a group separator.
    NlsSettings plain;
    plain.decimalSeparator = '.';
    plain.groupSeparator = '\0';
    return ParseNumber(s, plain, value);
}

bool ParseDateDefault(std::string_view text, const NlsSettings& nls, rtl::TDateTime& value) {
    // The session's format has precedence, so a text that fits both is read its way. A failed
    // first try leaves value untouched for the second, which also takes a date without a time.
    if (ParseDate(text, nls.dateFormat, value))
        return true;
    return ParseDate(text, "DD/MM/YYYY HH24:MI:SS", value);
}

}  // namespace velta::db::dialect
