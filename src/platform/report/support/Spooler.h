#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velta::report {

struct PrintFolderNames;

// Where finished print data goes: through the print manager (the queue's
// submit program, `lp`, run with an argument vector, never through a shell)
// or straight into a device file such as /dev/usb/lp0.
struct SpoolTarget {
    bool printManager = true;
    std::string queue;           // lp -d; empty: the system's default destination
    std::string device;          // the device file when printManager is false
    std::string program = "lp";  // the submit program, looked up on PATH
    bool raw = false;            // lp -o raw: the data carries the printer's own codes
    int copies = 1;              // lp -n (device files get the data this many times)
    std::string title;           // lp -t
    // How long the submit program may take to accept the job; past it the
    // program is stopped and the job counts as refused.
    std::chrono::milliseconds timeLimit = std::chrono::minutes(2);
    // The PDF picture of printer codes (a dot-matrix job's pages), written
    // beside the codes by the folder printer; empty for a graphic job, and
    // left empty when the job does not land in the folder printer.
    std::string picture;
};

// The arguments the submit program gets (argv[0] included).
std::vector<std::string> SpoolArguments(const SpoolTarget& target);

// Whether a job for `target` becomes a file of the folder printer (on, and
// the job for the default destination or for a device file that does not
// exist) rather than reaching a queue or a device.
bool LandsInPrintFolder(const SpoolTarget& target);

// Hands the data over. With the folder printer on (PrintFolder.h), a job for
// the default destination, or for a device file that does not exist, becomes
// a file in that folder; a named queue or an existing device still gets it.
// Throws EPrintError with the program's own message when
// it cannot be started, refuses the job or does not finish within the target's
// time limit, or when the device cannot be written.
// `folderNames`: the folder printer's last name for the caller's jobs
// (WriteToPrintFolder).
void Spool(std::string_view data, const SpoolTarget& target,
           PrintFolderNames* folderNames = nullptr);

}  // namespace velta::report
