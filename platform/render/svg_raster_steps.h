// An SVG picture rasterised a little at a time (the browser build: web_svg_raster_steps.c), so a
// page with one thread can make a picture the size of the screen over several frames. The same
// rasteriser, with the same settings, as SDL2_image's IMG_LoadSizedSVG_RW: the finished surface
// is byte for byte the one it gives. The shapes are drawn in order into the one surface, each
// row by row, as that call draws them, only with pauses between rows.
#pragma once

#include <SDL.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SvgRasterSteps SvgRasterSteps;

// Reads the document (`length` bytes, copied) to be rasterised `width` pixels wide, the height
// following its aspect. NULL when it cannot be read (as IMG_LoadSizedSVG_RW fails).
SvgRasterSteps* SvgRasterStepsStart(const char* text, size_t length, int width);
// Draws until SDL's performance counter passes `deadline` (at least one row of a shape, so each
// call moves on; reading the document is done by Start). Nonzero once every shape is drawn and the surface is finished.
int SvgRasterStepsRun(SvgRasterSteps* steps, Uint64 deadline);
// The finished surface, owned by the caller (NULL before it is finished, or when it could not be
// made); a second call gives NULL.
SDL_Surface* SvgRasterStepsTakeSurface(SvgRasterSteps* steps);
// Frees what is left (NULL is fine).
void SvgRasterStepsFree(SvgRasterSteps* steps);

#ifdef __cplusplus
}
#endif
