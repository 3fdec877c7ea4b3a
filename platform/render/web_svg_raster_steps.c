// SDL2_image's SVG rasteriser (nanosvg, from the same source package, installed beside the
// libraries by scripts/build-web-deps.sh) built here again with the same settings as its
// IMG_svg.c, so that a picture can be drawn a little at a time. Start and the finishing step are
// IMG_LoadSizedSVG_RW's; Run is nsvgRasterize's loop over the shapes and
// nsvg__rasterizeSortedEdges' over the rows, able to stop between two rows and go on later.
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

// One shape's fill or stroke, drawn a row at a time: the state nsvg__rasterizeSortedEdges keeps
// in its loop over the rows.
typedef struct Pass {
  NSVGactiveEdge* active;
  int edge;
  int y;
  char fillRule;
  NSVGcachedPaint cache;
} Pass;

enum { kRowsBetweenClockReadings = 16 };

enum Stage { kShapeBegins, kFillRows, kStrokeBegins, kStrokeRows, kUnpremultiplyRows, kDefringeRows, kDone };

struct SvgRasterSteps {
  NSVGimage* image;
  NSVGrasterizer* rasterizer;
  SDL_Surface* surface;
  float scale;
  NSVGshape* shape;  // the shape being drawn, NULL once all are
  enum Stage stage;
  Pass pass;
  int finishingRow;  // the next row of nsvg__unpremultiplyAlpha's two passes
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
  steps->shape = image->shapes;
  steps->stage = kShapeBegins;
  return steps;
}

// A shape's fill (or stroke, its edges already flattened) made ready to draw, as nsvgRasterize
// does before nsvg__rasterizeSortedEdges.
static void BeginPass(NSVGrasterizer* r, Pass* pass, NSVGpaint* paint, float opacity, char fillRule) {
  const float tx = 0.0f;
  const float ty = 0.0f;
  NSVGedge* e = NULL;
  int i;
  for (i = 0; i < r->nedges; i++) {
    e = &r->edges[i];
    e->x0 = tx + e->x0;
    e->y0 = (ty + e->y0) * NSVG__SUBSAMPLES;
    e->x1 = tx + e->x1;
    e->y1 = (ty + e->y1) * NSVG__SUBSAMPLES;
  }
  if (r->nedges != 0) qsort(r->edges, r->nedges, sizeof(NSVGedge), nsvg__cmpEdge);
  nsvg__initPaint(&pass->cache, paint, opacity);
  pass->active = NULL;
  pass->edge = 0;
  pass->y = 0;
  pass->fillRule = fillRule;
}

// nsvg__rasterizeSortedEdges, its loop over the rows able to stop (after one row at least) once
// the deadline has passed. Nonzero when the last row is drawn.
static int DrawRows(NSVGrasterizer* r, Pass* pass, float scale, Uint64 deadline) {
  const float tx = 0.0f;
  const float ty = 0.0f;
  NSVGcachedPaint* cache = &pass->cache;
  char fillRule = pass->fillRule;
  NSVGactiveEdge* active = pass->active;
  int y, s;
  int e = pass->edge;
  int maxWeight = (255 / NSVG__SUBSAMPLES);  // weight per vertical scanline
  int xmin, xmax;

  for (y = pass->y; y < r->height; y++) {
    // The clock is asked only every few rows: in a page it is a call out to the browser, which
    // costs as much as a narrow row.
    if (y > pass->y && (y - pass->y) % kRowsBetweenClockReadings == 0 && SDL_GetPerformanceCounter() >= deadline)
      break;
    memset(r->scanline, 0, r->width);
    xmin = r->width;
    xmax = 0;
    for (s = 0; s < NSVG__SUBSAMPLES; ++s) {
      // find center of pixel for this scanline
      float scany = (float)(y * NSVG__SUBSAMPLES + s) + 0.5f;
      NSVGactiveEdge** step = &active;

      // update all active edges;
      // remove all active edges that terminate before the center of this scanline
      while (*step) {
        NSVGactiveEdge* z = *step;
        if (z->ey <= scany) {
          *step = z->next;  // delete from list
          nsvg__freeActive(r, z);
        } else {
          z->x += z->dx;            // advance to position for current scanline
          step = &((*step)->next);  // advance through list
        }
      }

      // resort the list if needed
      for (;;) {
        int changed = 0;
        step = &active;
        while (*step && (*step)->next) {
          if ((*step)->x > (*step)->next->x) {
            NSVGactiveEdge* t = *step;
            NSVGactiveEdge* q = t->next;
            t->next = q->next;
            q->next = t;
            *step = q;
            changed = 1;
          }
          step = &(*step)->next;
        }
        if (!changed) break;
      }

      // insert all edges that start before the center of this scanline -- omit ones that also end on this scanline
      while (e < r->nedges && r->edges[e].y0 <= scany) {
        if (r->edges[e].y1 > scany) {
          NSVGactiveEdge* z = nsvg__addActive(r, &r->edges[e], scany);
          if (z == NULL) break;
          // find insertion point
          if (active == NULL) {
            active = z;
          } else if (z->x < active->x) {
            // insert at front
            z->next = active;
            active = z;
          } else {
            // find thing to insert AFTER
            NSVGactiveEdge* p = active;
            while (p->next && p->next->x < z->x) p = p->next;
            // at this point, p->next->x is NOT < z->x
            z->next = p->next;
            p->next = z;
          }
        }
        e++;
      }

      // now process all active edges in non-zero fashion
      if (active != NULL) nsvg__fillActiveEdges(r->scanline, r->width, active, maxWeight, &xmin, &xmax, fillRule);
    }
    // Blit
    if (xmin < 0) xmin = 0;
    if (xmax > r->width - 1) xmax = r->width - 1;
    if (xmin <= xmax) {
      nsvg__scanlineSolid(&r->bitmap[y * r->stride] + xmin * 4, xmax - xmin + 1, &r->scanline[xmin], xmin, y, tx, ty,
                          scale, cache);
    }
  }
  pass->active = active;
  pass->edge = e;
  pass->y = y;
  return y >= r->height;
}

// nsvg__unpremultiplyAlpha's two passes over the rows, one row of one: the first pass must be
// over before the second begins (which reads the rows either side).
static void UnpremultiplyRow(unsigned char* image, int w, int y, int stride) {
  int x;
  unsigned char* row = &image[y * stride];
  for (x = 0; x < w; x++) {
    int r = row[0], g = row[1], b = row[2], a = row[3];
    if (a != 0) {
      row[0] = (unsigned char)(r * 255 / a);
      row[1] = (unsigned char)(g * 255 / a);
      row[2] = (unsigned char)(b * 255 / a);
    }
    row += 4;
  }
}

static void DefringeRow(unsigned char* image, int w, int h, int y, int stride) {
  int x;
  unsigned char* row = &image[y * stride];
  for (x = 0; x < w; x++) {
    int r = 0, g = 0, b = 0, a = row[3], n = 0;
    if (a == 0) {
      if (x - 1 > 0 && row[-1] != 0) {
        r += row[-4];
        g += row[-3];
        b += row[-2];
        n++;
      }
      if (x + 1 < w && row[7] != 0) {
        r += row[4];
        g += row[5];
        b += row[6];
        n++;
      }
      if (y - 1 > 0 && row[-stride + 3] != 0) {
        r += row[-stride];
        g += row[-stride + 1];
        b += row[-stride + 2];
        n++;
      }
      if (y + 1 < h && row[stride + 3] != 0) {
        r += row[stride];
        g += row[stride + 1];
        b += row[stride + 2];
        n++;
      }
      if (n > 0) {
        row[0] = (unsigned char)(r / n);
        row[1] = (unsigned char)(g / n);
        row[2] = (unsigned char)(b / n);
      }
    }
    row += 4;
  }
}

// Rows of a finishing pass until the deadline (one at least); nonzero when the pass is over.
static int FinishRows(SvgRasterSteps* steps, int defringe, Uint64 deadline) {
  SDL_Surface* surface = steps->surface;
  unsigned char* image = (unsigned char*)surface->pixels;
  const int from = steps->finishingRow;
  for (; steps->finishingRow < surface->h; ++steps->finishingRow) {
    const int done = steps->finishingRow - from;
    if (done > 0 && done % kRowsBetweenClockReadings == 0 && SDL_GetPerformanceCounter() >= deadline) return 0;
    if (defringe) {
      DefringeRow(image, surface->w, surface->h, steps->finishingRow, surface->pitch);
    } else {
      UnpremultiplyRow(image, surface->w, steps->finishingRow, surface->pitch);
    }
  }
  steps->finishingRow = 0;
  return 1;
}

// Moves the picture on by one stage (a pass of a shape begun, or rows of it drawn until the
// deadline), as nsvgRasterize goes. Nonzero when the stage was finished.
static int Advance(SvgRasterSteps* steps, Uint64 deadline) {
  NSVGrasterizer* r = steps->rasterizer;
  NSVGshape* shape = steps->shape;
  const float scale = steps->scale;
  if (!shape && steps->stage < kUnpremultiplyRows) steps->stage = kUnpremultiplyRows;
  switch (steps->stage) {
    case kShapeBegins:
      if (!(shape->flags & NSVG_FLAGS_VISIBLE)) {
        steps->shape = shape->next;
        return 1;
      }
      if (shape->fill.type != NSVG_PAINT_NONE) {
        nsvg__resetPool(r);
        r->freelist = NULL;
        r->nedges = 0;
        nsvg__flattenShape(r, shape, scale);
        BeginPass(r, &steps->pass, &shape->fill, shape->opacity, shape->fillRule);
        steps->stage = kFillRows;
      } else {
        steps->stage = kStrokeBegins;
      }
      return 1;
    case kFillRows:
      if (!DrawRows(r, &steps->pass, scale, deadline)) return 0;
      steps->stage = kStrokeBegins;
      return 1;
    case kStrokeBegins:
      if (shape->stroke.type != NSVG_PAINT_NONE && (shape->strokeWidth * scale) > 0.01f) {
        nsvg__resetPool(r);
        r->freelist = NULL;
        r->nedges = 0;
        nsvg__flattenShapeStroke(r, shape, scale);
        BeginPass(r, &steps->pass, &shape->stroke, shape->opacity, NSVG_FILLRULE_NONZERO);
        steps->stage = kStrokeRows;
      } else {
        steps->shape = shape->next;
        steps->stage = kShapeBegins;
      }
      return 1;
    case kStrokeRows:
      if (!DrawRows(r, &steps->pass, scale, deadline)) return 0;
      steps->shape = shape->next;
      steps->stage = kShapeBegins;
      return 1;
    case kUnpremultiplyRows:
      if (!FinishRows(steps, 0, deadline)) return 0;
      steps->stage = kDefringeRows;
      return 1;
    case kDefringeRows:
      if (!FinishRows(steps, 1, deadline)) return 0;
      steps->stage = kDone;
      return 1;
    case kDone: return 1;
  }
  return 1;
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
        steps->stage = kDone;
        steps->finished = 1;
        return 1;
      }
    }
    for (int i = 0; i < h; i++) memset(&dst[i * stride], 0, w * 4);
  }
  // At least one stage, so that each call moves on.
  while (steps->stage != kDone && Advance(steps, deadline) && SDL_GetPerformanceCounter() < deadline) {
  }
  r->bitmap = NULL;
  r->width = 0;
  r->height = 0;
  r->stride = 0;
  if (steps->stage != kDone) return 0;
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
