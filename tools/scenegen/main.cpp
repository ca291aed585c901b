/*
 * Hands the command line to scenegen::Cli and returns its exit code.
 */
#include "tools/scenegen/lib/Cli.h"

int main(int argc, char** argv) {
    return scenegen::Cli::Run(argc, argv);
}
