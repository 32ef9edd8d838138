// An owning pointer to a GObject, which g_object_unref releases: the GIO and libsecret adapters hold
// every object they are given this way.
#pragma once

#include <glib-object.h>

#include <memory>

namespace tavlo {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T> using GObjectPointer = std::unique_ptr<T, GObjectUnref>;

} // namespace tavlo
