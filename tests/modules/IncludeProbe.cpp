// Compiled against one game library's include root with PROBE_HEADER naming a header of
// another folder: it builds exactly when the module graph lets that library include it.
#include PROBE_HEADER
