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
//
// While the host prints (AtendeImpressao), the person does what one printing
// at the workstation does instead of refusing: the printer dialog takes the
// default destination, and a modal form the print knows is answered by it:
//
//   dialog printer '<title>' accepted (the default destination)
//   answer <form name> <what the person did>

#include <functional>
#include <optional>
#include <string>

namespace velta::ui {
class Form;
}

namespace velta::host {

// Installs the unattended backend when VELTA_UI_TRANSCRIPT is set; returns
// whether it did.
bool InstallScriptedRunBackend();

// What the unattended person last turned down (a dialog cancelled, a modal
// form closed with Cancel) or was last warned of (a warning or an error
// message; an information message when nothing else was), as the transcript
// words it; empty when nothing was, or when the backend is not installed.
std::string ScriptedRunRefusal();
// Forgets it, before a run whose refusal is asked afterwards.
void ClearScriptedRunRefusal();

// The unattended person's answers while the host prints, for as long as it
// lives (nothing when the backend is not installed): the printer dialog is
// accepted with the default destination, and a modal form shown is first
// handed to `responde`, which answers it (sets its modal result) and says
// what it did, or answers nothing for a form it does not know (that one is
// closed with Cancel as ever).
class AtendeImpressao {
public:
    using Resposta = std::function<std::optional<std::string>(ui::Form&)>;
    explicit AtendeImpressao(Resposta responde);
    ~AtendeImpressao();
    AtendeImpressao(const AtendeImpressao&) = delete;
    AtendeImpressao& operator=(const AtendeImpressao&) = delete;
};

}  // namespace velta::host
