// Host of the precompiled headers that the test programs (standard and
// GoogleTest headers) or the benchmarks (standard and Google Benchmark
// headers) share.
int main() {
    return 0;
}
