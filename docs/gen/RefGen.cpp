// refgen: prints the reference pages of the host file and the commands from
// the tables that the library itself is built from.
//
//   refgen write DIR   writes DIR/HostFile.md and DIR/Commands.md
//   refgen check DIR   exit status 1, naming the first differing line, when
//                      a page in DIR differs from what refgen prints
#include "docs/gen/Pages.h"
#include "docs/gen/ReferenceTables.h"
#include "util/MyFunc.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Page {
    const char* file;
    std::string text;
};

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The 1-based number of the first line where the two texts differ.
std::size_t FirstDifferentLine(std::string_view a, std::string_view b)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) return line;
        if (a[i] == '\n') ++line;
    }
    return line;
}

int Usage()
{
    std::cerr << "usage: refgen write DIR | refgen check DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return Usage();
    const std::string_view action = argv[1];
    const std::string dir = argv[2];
    if (action != "write" && action != "check") return Usage();

    // The re-emission looks at the Escape key; the pages must not.
    ramus::SetEscKeyProbe([] { return false; });

    const refgen::Tables tables = refgen::ReadTables();
    const Page pages[] = {{"HostFile.md", refgen::HostFilePage(tables)}, {"Commands.md", refgen::CommandsPage(tables)}};
    int status = 0;
    for (const Page& page : pages) {
        const std::string path = dir + "/" + page.file;
        if (action == "write") {
            if (!WriteFile(path, page.text)) {
                std::cerr << "refgen: cannot write " << path << "\n";
                status = 1;
            }
            continue;
        }
        std::string committed;
        if (!ReadFile(path, committed)) {
            std::cerr << "refgen: cannot read " << path << "\n";
            status = 1;
        } else if (committed != page.text) {
            std::cerr << path << ":" << FirstDifferentLine(committed, page.text)
                      << ": differs from the tables; regenerate it (target reference_docs)\n";
            status = 1;
        }
    }
    return status;
}
