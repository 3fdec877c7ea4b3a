// SDL2_image's SVG rasteriser (nanosvg, from the same source package, installed beside the
// libraries by scripts/build-web-deps.sh) built here again with the same settings as its
// IMG_svg.c, so that its shapes can be drawn a few at a time. Start and the finishing step are
// IMG_LoadSizedSVG_RW's; Run is nsvgRasterize's loop over the shapes, able to stop between two.
// Built without warnings: the rasteriser's code is not ours.
#include "platform/render/svg_raster_steps.h"

#include <SDL.h>

// As IMG_svg.c has them: SDL's C library functions in place of the C runtime's.
#define free SDL_free
#define malloc SDL_malloc
#undef memcpy
#define memcpy SDL_memcpy
#undef memset
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#undef strchr
#define strchr SDL_strchr
#undef strcmp
#define strcmp SDL_strcmp
#undef strncmp
#define strncmp SDL_strncmp
#undef strncpy
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll

#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf
#ifndef FLT_MAX
#define FLT_MAX 3.402823466e+38F
#endif
#undef HAVE_STDIO_H

#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include <nanosvg/nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvg/nanosvgrast.h>

struct SvgRasterSteps {
  NSVGimage* image;
  NSVGrasterizer* rasterizer;
  SDL_Surface* surface;
  float scale;
  NSVGshape* next;  // the next shape to draw
  int started;
  int finished;
};

SvgRasterSteps* SvgRasterStepsStart(const char* text, size_t length, int width) {
  // The parser writes into its text, which must end in a zero (SDL_LoadFile_RW's copy does).
  char* data = (char*)SDL_malloc(length + 1);
  if (!data) return NULL;
  SDL_memcpy(data, text, length);
  data[length] = '\0';
  NSVGimage* image = nsvgParse(data, "px", 96.0f);
  SDL_free(data);
  if (!image || image->width <= 0.0f || image->height <= 0.0f) {
    if (image) nsvgDelete(image);
    return NULL;
  }
  SvgRasterSteps* steps = (SvgRasterSteps*)SDL_calloc(1, sizeof(SvgRasterSteps));
  NSVGrasterizer* rasterizer = steps ? nsvgCreateRasterizer() : NULL;
  const float scale = width > 0 ? (float)width / image->width : 1.0f;
  SDL_Surface* surface = rasterizer ? SDL_CreateRGBSurfaceWithFormat(0, (int)SDL_ceilf(image->width * scale),
                                                                     (int)SDL_ceilf(image->height * scale), 32,
                                                                     SDL_PIXELFORMAT_RGBA32)
                                    : NULL;
  if (!surface) {
    if (rasterizer) nsvgDeleteRasterizer(rasterizer);
    nsvgDelete(image);
    SDL_free(steps);
    return NULL;
  }
  steps->image = image;
  steps->rasterizer = rasterizer;
  steps->surface = surface;
  steps->scale = scale;
  steps->next = image->shapes;
  return steps;
}

// One shape, as nsvgRasterize draws it.
static void DrawShape(NSVGrasterizer* r, NSVGshape* shape, float scale) {
  const float tx = 0.0f;
  const float ty = 0.0f;
  NSVGedge* e = NULL;
  NSVGcachedPaint cache;
  int i;
  if (!(shape->flags & NSVG_FLAGS_VISIBLE)) return;
  if (shape->fill.type != NSVG_PAINT_NONE) {
    nsvg__resetPool(r);
    r->freelist = NULL;
    r->nedges = 0;
    nsvg__flattenShape(r, shape, scale);
    for (i = 0; i < r->nedges; i++) {
      e = &r->edges[i];
      e->x0 = tx + e->x0;
      e->y0 = (ty + e->y0) * NSVG__SUBSAMPLES;
      e->x1 = tx + e->x1;
      e->y1 = (ty + e->y1) * NSVG__SUBSAMPLES;
    }
    if (r->nedges != 0) qsort(r->edges, r->nedges, sizeof(NSVGedge), nsvg__cmpEdge);
    nsvg__initPaint(&cache, &shape->fill, shape->opacity);
    nsvg__rasterizeSortedEdges(r, tx, ty, scale, &cache, shape->fillRule);
  }
  if (shape->stroke.type != NSVG_PAINT_NONE && (shape->strokeWidth * scale) > 0.01f) {
    nsvg__resetPool(r);
    r->freelist = NULL;
    r->nedges = 0;
    nsvg__flattenShapeStroke(r, shape, scale);
    for (i = 0; i < r->nedges; i++) {
      e = &r->edges[i];
      e->x0 = tx + e->x0;
      e->y0 = (ty + e->y0) * NSVG__SUBSAMPLES;
      e->x1 = tx + e->x1;
      e->y1 = (ty + e->y1) * NSVG__SUBSAMPLES;
    }
    if (r->nedges != 0) qsort(r->edges, r->nedges, sizeof(NSVGedge), nsvg__cmpEdge);
    nsvg__initPaint(&cache, &shape->stroke, shape->opacity);
    nsvg__rasterizeSortedEdges(r, tx, ty, scale, &cache, NSVG_FILLRULE_NONZERO);
  }
}

int SvgRasterStepsRun(SvgRasterSteps* steps, Uint64 deadline) {
  if (!steps || steps->finished) return 1;
  NSVGrasterizer* r = steps->rasterizer;
  SDL_Surface* surface = steps->surface;
  unsigned char* dst = (unsigned char*)surface->pixels;
  const int w = surface->w;
  const int h = surface->h;
  const int stride = surface->pitch;
  r->bitmap = dst;
  r->width = w;
  r->height = h;
  r->stride = stride;
  if (!steps->started) {
    steps->started = 1;
    if (w > r->cscanline) {
      r->cscanline = w;
      r->scanline = (unsigned char*)realloc(r->scanline, w);
      if (r->scanline == NULL) {
        // As nsvgRasterize: nothing drawn, the surface left clear.
        steps->next = NULL;
        steps->finished = 1;
        return 1;
      }
    }
    for (int i = 0; i < h; i++) memset(&dst[i * stride], 0, w * 4);
  }
  do {
    if (!steps->next) break;
    DrawShape(r, steps->next, steps->scale);
    steps->next = steps->next->next;
  } while (SDL_GetPerformanceCounter() < deadline);
  r->bitmap = NULL;
  r->width = 0;
  r->height = 0;
  r->stride = 0;
  if (steps->next) return 0;
  nsvg__unpremultiplyAlpha(dst, w, h, stride);
  steps->finished = 1;
  nsvgDeleteRasterizer(steps->rasterizer);
  steps->rasterizer = NULL;
  nsvgDelete(steps->image);
  steps->image = NULL;
  return 1;
}

SDL_Surface* SvgRasterStepsTakeSurface(SvgRasterSteps* steps) {
  if (!steps || !steps->finished) return NULL;
  SDL_Surface* surface = steps->surface;
  steps->surface = NULL;
  return surface;
}

void SvgRasterStepsFree(SvgRasterSteps* steps) {
  if (!steps) return;
  if (steps->surface) SDL_FreeSurface(steps->surface);
  if (steps->rasterizer) nsvgDeleteRasterizer(steps->rasterizer);
  if (steps->image) nsvgDelete(steps->image);
  SDL_free(steps);
}
