// Composers of the outdoor themes (filled in below).
#include "tools/scenegen/lib/Composer.h"

namespace scenegen {
void RegisterOutdoorThemes(std::map<std::string, ThemeFn>&) {}
}  // namespace scenegen
