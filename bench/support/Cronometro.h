// The millisecond clock of the benchmarks' manual timing and counters: one
// routine, whether the span is a duration, a start until now or a callable.
#pragma once

#include <chrono>

namespace velta::bench {

using Relogio = std::chrono::steady_clock;

// The milliseconds of `d`.
inline double Ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The milliseconds from `desde` until now.
inline double Ms(Relogio::time_point desde) {
    return Ms(Relogio::now() - desde);
}

// The milliseconds `f` takes.
template <typename F>
double Cronometra(F&& f) {
    const auto inicio = Relogio::now();
    f();
    return Ms(inicio);
}

}  // namespace velta::bench
