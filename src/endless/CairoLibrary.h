#pragma once
// cairo, loaded when the first endless scene is drawn instead of at process start:
// with pixman and fontconfig it is the largest set of libraries the game would map, and
// only endless mode draws scenes at run time.
//
// The scene generator calls cairo's functions by their own names; the game links
// stand-ins of those names that load libcairo.so.2 on first use and pass each call on.
// Available() loads it once (one error line when it cannot) and says whether drawing
// can run; nothing may draw when it says false. Any thread.

namespace quorvane::endless {

class CairoLibrary {
public:
    static bool Available();
};

}  // namespace quorvane::endless
