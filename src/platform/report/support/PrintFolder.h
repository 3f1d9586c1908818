#pragma once

#include <string>
#include <string_view>

namespace velta::report {

// A folder printer: every job becomes a file in a folder instead of reaching
// a print queue, for a machine with no print system (the demo, a test) or a
// plant that keeps its prints as files. It is on when the setting
// VELTA_PRINT_FOLDER names a folder.
//
// A graphic job is written as the PDF it is; a job of printer codes (a
// dot-matrix job) as its bytes (".prn") and, beside them, the PDF picture of
// its pages when the job brings one.

// The folder of the folder printer; empty when it is off.
std::string PrintFolder();

// Writes one job into `folder` (created when missing) under a new name made
// of the time, a serial number and the job's title reduced to a safe name;
// answers the path of the job's file. A picture, when given, is written
// beside it as "<same name>.pdf". Throws EPrintError naming the folder when
// it cannot be written.
//
// `last`, when given, is the name the folder printer gave its caller's last
// job (a print service keeps it for its run of jobs): a job of the same
// second in the same folder takes the serial after it without looking up the
// serials before it, and `last` then names this job.
struct PrintFolderNames {
    std::string stem;  // the folder and the second ("<folder>/20261229-171928-")
    int serial = 0;
};
std::string WriteToPrintFolder(const std::string& folder, std::string_view data,
                               std::string_view title, std::string_view picture = {},
                               PrintFolderNames* last = nullptr);

}  // namespace velta::report
