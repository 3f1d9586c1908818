// Main module of libvelta.so. The exported entry routines are defined in
// the units of this folder; the static libraries of every layer and
// subsystem are linked whole into the library.
