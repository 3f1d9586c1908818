#pragma once

#include <string>

namespace velta::os {

// Windows shell folder ids (CSIDL values) that the screens ask for; each one
// is answered with its XDG location.
namespace shellfolder {
constexpr int kDesktop = 0x0000;           // XDG_DESKTOP_DIR
constexpr int kPersonal = 0x0005;          // XDG_DOCUMENTS_DIR
constexpr int kMyMusic = 0x000d;           // XDG_MUSIC_DIR
constexpr int kMyVideo = 0x000e;           // XDG_VIDEOS_DIR
constexpr int kDesktopDirectory = 0x0010;  // XDG_DESKTOP_DIR
constexpr int kTemplates = 0x0015;         // XDG_TEMPLATES_DIR
constexpr int kAppData = 0x001a;           // XDG_CONFIG_HOME
constexpr int kLocalAppData = 0x001c;      // XDG_DATA_HOME
constexpr int kInternetCache = 0x0020;     // XDG_CACHE_HOME
constexpr int kCommonAppData = 0x0023;     // first folder of XDG_DATA_DIRS
constexpr int kSystem = 0x0025;            // SystemFolder()
constexpr int kMyPictures = 0x0027;        // XDG_PICTURES_DIR
constexpr int kProfile = 0x0028;           // HOME
}  // namespace shellfolder

// The user's home folder ($HOME, else the password database's entry).
std::string HomeFolder();

// The folder of the system's programs ("/usr/bin").
std::string SystemFolder();

// The session's private temporary folder, with a trailing "/": a folder
// of mode 0700 made for this process (mkdtemp) under $XDG_RUNTIME_DIR when
// that is a folder of this user, else under $TMPDIR, else under /tmp. It is
// made on first use and again when the base changes or the folder vanished;
// RemoveTemporaryFolder (LibExit) removes every one made, and so does the
// end of the process. Raises std::system_error when it cannot be made.
std::string TemporaryFolder();
// Removes the temporary folders of the session with everything in them,
// but the files kept for a viewer.
void RemoveTemporaryFolder();
// Keeps a file of the session's temporary folders when they are removed: a
// viewer may still be reading it. The folder that holds it stays, marked,
// and the first session made under the same base a day later removes it.
// A path outside those folders is left alone.
void KeepAfterSession(const std::string& path);

// The user's own configuration folder of the system, $XDG_CONFIG_HOME/velta
// (else ~/.config/velta), made with mode 0700 when missing; without a
// trailing separator. Raises std::system_error when it cannot be made.
std::string ConfigurationFolder();

// The path of a shell folder id, without a trailing separator; empty for an
// id that has no XDG counterpart. Environment variables are read on every
// call, so a changed XDG_* setting takes effect at once.
std::string SpecialFolderPath(int shellFolderId);

}  // namespace velta::os
