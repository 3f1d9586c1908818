#pragma once

// The unattended run of the library: when the environment variable
// VELTA_UI_TRANSCRIPT names a file at load, the library talks to a person
// who closes every modal form at once (as with Esc), answers every message
// with its default button, cancels every dialog and closes every print
// preview without printing, and each of those acts is appended to the file
// as one line. A name of one of the process's own descriptors (/dev/stderr,
// /dev/stdout, /dev/fd/N, /proc/self/fd/N) writes through that descriptor as
// it stands, so that the transcript keeps its place among the host's own
// lines when both go to one file. Tests of the real libvelta.so, and
// scripted runs of a host without a screen, read what the library showed
// from the transcript.
//
//   show <form name> <class> '<caption>'
//   modal <form name> <class> '<caption>'
//   hide <form name>
//   message <kind> '<text>' (caption '<caption>')
//   dialog <kind> '<title>'
//   preview '<caption>' (<n> pages)

#include <string>

namespace velta::host {

// Installs the unattended backend when VELTA_UI_TRANSCRIPT is set; returns
// whether it did.
bool InstallScriptedRunBackend();

// What the unattended person last turned down (a dialog cancelled, a modal
// form closed with Cancel) or was last warned of (a warning or an error
// message), as the transcript words it; empty when nothing was, or when the
// backend is not installed.
std::string ScriptedRunRefusal();
// Forgets it, before a run whose refusal is asked afterwards.
void ClearScriptedRunRefusal();

}  // namespace velta::host
