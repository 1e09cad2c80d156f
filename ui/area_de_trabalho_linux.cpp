// O gerenciador de janelas publica a área de trabalho em _NET_WORKAREA, na
// janela raiz do X. Fora do X (Wayland) não há o que acompanhar.
#include "ui/area_de_trabalho.h"

#include <utility>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace lumiral {
namespace {

GdkFilterReturn _filtro(GdkXEvent* evento_x, GdkEvent*, gpointer dados) {
    const auto* evento = static_cast<const XEvent*>(evento_x);
    if (evento->type == PropertyNotify &&
        evento->xproperty.atom == gdk_x11_get_xatom_by_name_for_display(gdk_display_get_default(), "_NET_WORKAREA")) {
        static_cast<const AvisoAreaDeTrabalho*>(dados)->_avisar();
    }
    return GDK_FILTER_CONTINUE;
}

GdkWindow* _raiz_do_x() {
    GdkDisplay* tela = gdk_display_get_default();
    return tela && GDK_IS_X11_DISPLAY(tela) ? gdk_get_default_root_window() : nullptr;
}

}  // namespace

// A raiz é a da tela X do programa, qualquer que seja a janela.
AvisoAreaDeTrabalho::AvisoAreaDeTrabalho(wxWindow&, std::function<void()> mudou) : _mudou(std::move(mudou)) {
    GdkWindow* raiz = _raiz_do_x();
    if (!raiz) return;
    gdk_window_set_events(raiz, static_cast<GdkEventMask>(gdk_window_get_events(raiz) | GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(raiz, _filtro, this);
}

AvisoAreaDeTrabalho::~AvisoAreaDeTrabalho() {
    if (GdkWindow* raiz = _raiz_do_x()) gdk_window_remove_filter(raiz, _filtro, this);
}

}  // namespace lumiral
