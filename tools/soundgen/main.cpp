// soundgen: synthesises the game's sound effects and music loop at build time.
//   soundgen --out <dir>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "tools/soundgen/SoundGenerator.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the sound effects and the music loop (WAV files)"};
    std::string outDir;
    app.add_option("--out", outDir, "output folder")->required();
    CLI11_PARSE(app, argc, argv);

    const auto book = soundgen::SoundBook::Catalog();
    if (auto done = soundgen::SoundGenerator::Generate(book, outDir); !done) {
        std::fprintf(stderr, "%s\n", done.error().message.c_str());
        return 1;
    }
    std::printf("soundgen: %zu sounds written to %s\n", book.size(), outDir.c_str());
    return 0;
}
