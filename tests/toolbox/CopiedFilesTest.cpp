// The files a file manager's copy names: the two forms of the list, the local addresses and
// their escapes, and the addresses that name no local file, read from bytes written by hand.

#include "toolbox/ClipboardUtils.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using luwx::ECopiedFilesForm;
using luwx::ReadCopiedFiles;

namespace {

// One list and what reading it must give. The field others counts the lines that hold an address
// but name no local file; comment lines, blank ends and GNOME's verb are not counted.
struct SCopiedFilesCase {
    const char* what;
    ECopiedFilesForm form;
    std::string bytes;
    std::vector<std::string> paths;
    int others;
};

}  // namespace

TEST(CopiedFiles, TheLocalFilesOfAListAreReadInOrderAndTheOtherAddressesCounted)
{
    const ECopiedFilesForm uris = ECopiedFilesForm::kUriList, gnome = ECopiedFilesForm::kGnomeCopiedFiles;
    // A few rows need care when edited. In the escapes row %23, %3f, %3F and %25 stand for #, ?, ?
    // and %. In the damaged row each of the six lines fails for its own reason and adds one to
    // others. The NUL row passes its length, 15 + 1 + 15 = 31, because a string made from the bare
    // literal would end at the NUL and the second address would never reach the reader.
    const SCopiedFilesCase cases[] = {
        {"a URI list with a comment, lines ended by CR LF",
         uris,
         "# copied\r\nfile:///home/ann/a.png\r\nfile:///home/ann/b.jpg\r\n",
         {"/home/ann/a.png", "/home/ann/b.jpg"},
         0},
        {"lines ended by LF alone, the last one by nothing",
         uris,
         "file:///a.png\nfile:///b.png",
         {"/a.png", "/b.png"},
         0},
        {"GNOME's list: its first line is the verb", gnome, "copy\nfile:///home/ann/a.png", {"/home/ann/a.png"}, 0},
        {"GNOME's list of a cut", gnome, "cut\nfile:///x.gif\nfile:///y.gif\n", {"/x.gif", "/y.gif"}, 0},
        {"a URI list takes no verb: \"copy\" is no address", uris, "copy\nfile:///a.png\n", {"/a.png"}, 1},
        {"escapes are the name's bytes, in either case of hex digit",
         uris,
         "file:///home/ann/two%20words%2Ea.png\r\nfile:///%23%3f%3F%25.png\r\n",
         {"/home/ann/two words.a.png", "/#??%.png"},
         0},
        {"this computer as localhost, the scheme in capitals, the path alone",
         uris,
         "file://localhost/tmp/a.png\r\nFILE:///tmp/b.png\r\nfile:/tmp/c.png\r\n",
         {"/tmp/a.png", "/tmp/b.png", "/tmp/c.png"},
         0},
        {"other computers and other schemes",
         uris,
         "http://example.com/a.png\r\nfile://fileserver/share/a.png\r\nsmb://fileserver/a.png\r\n",
         {},
         3},
        {"damaged escapes, a NUL escaped, and no absolute path",
         uris,
         "file:///a%2.png\r\nfile:///a%zz.png\r\nfile:///a%00.png\r\nfile:///a%2\r\nfile://\r\nfile:a.png\r\n",
         {},
         6},
        {"the bytes end at a NUL", uris, std::string("file:///a.png\r\n\0file:///b.png\r\n", 31), {"/a.png"}, 0},
        {"nothing", uris, "", {}, 0},
        {"a verb alone", gnome, "copy\n", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pointer and length are passed separately, so bytes after an embedded NUL are handed over
        // too and the reader itself has to stop there.
        const auto files = ReadCopiedFiles(c.bytes.data(), c.bytes.size(), c.form);
        std::vector<std::string> paths;
        // The paths come back as wxString; as UTF-8 they can be compared byte for byte with the
        // expected strings.
        for (const wxString& path : files.paths)
            paths.push_back(path.utf8_string());
        // Comparing whole vectors checks the order and the number of paths as well as their text.
        EXPECT_EQ(c.paths, paths);
        EXPECT_EQ(c.others, files.others);
    }
}
