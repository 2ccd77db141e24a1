// The files Help opens lie beside the built program: the manual as a PDF of several pages and
// the readme as an HTML page that names the manual.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kProgramDir = QUILLO_EXECUTABLE_DIR;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ShippedFiles, TheManualAndTheReadmeLieBesideTheProgram)
{
    const std::string pdf = ReadText(kProgramDir / "Quillo_manual.pdf");
    ASSERT_FALSE(pdf.empty()) << "Quillo_manual.pdf beside " << kProgramDir;
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos) << "a whole file";
    // Page objects (not the page tree, "/Pages"): the manual takes several pages.
    const std::regex page("/Type\\s*/Page[^s]");
    const auto pages = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
    EXPECT_GE(pages, 3);

    const std::string html = ReadText(kProgramDir / "readme.html");
    ASSERT_FALSE(html.empty()) << "readme.html beside " << kProgramDir;
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<h1>Quillo 3</h1>"), std::string::npos);
    EXPECT_NE(html.find("Quillo_manual.pdf"), std::string::npos);
    EXPECT_NE(html.find("</html>"), std::string::npos);
}

}  // namespace
