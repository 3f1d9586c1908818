// A shared library that loads but exports none of the host routines.
extern "C" __attribute__((visibility("default"))) int velta_test_unrelated_export() {
    return 0;
}
