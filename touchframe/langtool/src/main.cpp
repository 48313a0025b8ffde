// langstamp: writes the language index from its template, filling each file entry's EncryptStr with
// the salted digest of the text file named by the FileName line before it.
//   langstamp <template> <index out> <folder of the text files>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "quorvelapp/Language.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: langstamp <template> <index out> <text folder>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!in || !out) {
        std::cerr << "langstamp: cannot open the template or the index\n";
        return 1;
    }
    std::string line, fileName;
    while (std::getline(in, line)) {
        if (const size_t at = line.find("FileName "); at != std::string::npos) {
            fileName = line.substr(at + 9);
            while (!fileName.empty() && (fileName.back() == '\r' || fileName.back() == ' ')) fileName.pop_back();
        } else if (!fileName.empty() && line.find("EncryptStr ") != std::string::npos) {
            const std::string digest = quorvel::LanguageFileDigest(std::string(argv[3]) + "/" + fileName);
            if (digest.empty()) {
                std::cerr << "langstamp: cannot read " << fileName << "\n";
                return 1;
            }
            line = "EncryptStr " + digest;
        }
        out << line << "\r\n";
    }
    return 0;
}
