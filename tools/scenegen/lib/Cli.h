#pragma once
// Command line of the scene generator:
//   scenegen --recipe content/scenes/x.json --out DIR
//   scenegen --all content/scenes --out DIR [--jobs N] [--force]
//   scenegen --validate DIR...
//   scenegen --from A.png B.png --out NAME
//   scenegen --contact-sheet OUT.png DIR...
//   scenegen --colour-check DIR... --report FILE

namespace scenegen {

class Cli {
public:
    static int Run(int argc, char** argv);
};

}  // namespace scenegen
