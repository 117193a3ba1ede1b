#pragma once

#include "platform/graphics/GraphicsBackend.h"

#include <cairo.h>

#include <memory>

namespace kestu::platform {

/// Owns an object of a C library, which `Release` lets go of.
template <typename TObject, void (*Release)(TObject*)>
struct TReleaser {
    void operator()(TObject* object) const { Release(object); }
};
template <typename TObject, void (*Release)(TObject*)>
using TReleased = std::unique_ptr<TObject, TReleaser<TObject, Release>>;

using TCairoContext = TReleased<cairo_t, cairo_destroy>;
using TCairoSurface = TReleased<cairo_surface_t, cairo_surface_destroy>;

/// Call before the first use of Cairo, and as the module starts. Cairo and the libraries under it fill process-wide
/// caches, Pixman as soon as it is loaded. Emptying those could pull fonts from under a host that uses Cairo too, and
/// unloading the libraries along with the module would lose the memory each time. So the libraries stay, holding
/// nothing that points into the module, and the next load reuses them.
void KeepCairoLoaded();

/// An eight-bit surface to draw a mask on, in the coordinates of the area it covers.
class TCairoMaskCanvas {
public:
    explicit TCairoMaskCanvas(const TRect& area);

    cairo_t* Context() const { return fContext.get(); }
    /// What has been drawn; an empty mask when Cairo failed.
    TMask Mask() const;

private:
    TRect fArea;
    TCairoSurface fSurface;
    TCairoContext fContext;
};

} // namespace kestu::platform
