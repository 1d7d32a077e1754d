// The Ogg Vorbis reader's implementation, compiled once for the engine in a file of its
// own: it leaves short macros (L, C, R) defined that must not leak into other code.
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
