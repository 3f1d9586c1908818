#pragma once

// Marks a routine the host program calls: C linkage, visible outside
// libvelta.so. Everything else in the library stays hidden.
#define VELTA_EXPORT extern "C" __attribute__((visibility("default")))
