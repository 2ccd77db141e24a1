// swftags FILE...: lists the header and tags of SWF movies and what is wrong with their
// structure. Exits with 1 when any file has a problem, 2 when a file cannot be read.

#include "swfplayer/SwfTagList.h"

#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: swftags FILE.swf...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot open\n";
            return 2;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto list = quillo_test::CSwfTagList::Read(bytes);
        std::cout << (argc > 2 ? std::string(argv[i]) + ":\n" : std::string()) << list.Text();
        if (!list.Ok())
            status = 1;
    }
    return status;
}
