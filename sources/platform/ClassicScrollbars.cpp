#include "platform/ClassicScrollbars.h"

#include <wx/window.h>

#ifdef __WXGTK3__
#include <glib-object.h>
#endif

bool UseClassicScrollbars(wxWindow* pWindow)
{
#ifdef __WXGTK3__
    // A scrolling window's handle is the GTK scrolled window around its area;
    // the property is looked up rather than assumed, so that any other widget
    // is left alone.
    void* pHandle = pWindow ? static_cast<void*>(pWindow->GetHandle()) : nullptr;
    if (!pHandle || !G_IS_OBJECT(pHandle))
        return false;
    GObject* pObject = G_OBJECT(pHandle);
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(pObject), "overlay-scrolling"))
        return false;
    g_object_set(pObject, "overlay-scrolling", FALSE, nullptr);
    return true;
#else
    (void)pWindow;
    return false;
#endif
}
