#pragma once
// The application's per-user folders. Data that belongs to one user (temporary files) lives in
// $XDG_DATA_HOME/Veldrane/<application folder>, by default ~/.local/share/Veldrane/Quillo. The
// single-instance lock lies in the user's runtime folder ($XDG_RUNTIME_DIR/Quillo3) and only
// without a usable one in this data folder. Choosers of photos open in the user's pictures
// folder.

#include <wx/string.h>

namespace luwx {

// The per-user data folder, without a trailing separator; the folder may not exist yet.
// XDG_DATA_HOME counts only when it is an absolute path (the base-directory rules say to
// ignore a relative one). Empty when no absolute home folder is known.
wxString GetUserDataDir();

// The application's temporary folder: "tmp" inside the per-user data folder. Empty when the
// per-user data folder is unknown.
wxString GetUserTempDir();

// The user's pictures folder as the desktop names it (XDG_PICTURES_DIR of user-dirs.dirs) when
// that folder exists, else the home folder. Needs the application object.
wxString GetUserPicturesDir();

// Makes the folder with every missing parent, each new one readable by its owner only.
// True when the path is a folder afterwards.
bool MakeFolderChain(const wxString& path);

}  // namespace luwx
