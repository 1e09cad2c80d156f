// O GDK só diz "maximizada" nas duas direções; _NET_WM_STATE diz cada uma.
// _NET_FRAME_EXTENTS chega às vezes só depois que a janela aparece; sem um
// gerenciador de janelas (_NET_SUPPORTING_WM_CHECK na raiz), não haverá
// moldura. Fora do X, só o que o GDK diz.
#include "ui/estado_no_gerenciador.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <utility>
#include <vector>

namespace lumiral {
namespace {

/// Os itens de 32 bits da propriedade; vazio sem ela ou com outro tipo.
std::vector<unsigned long> _propriedade(GdkDisplay* tela, Window janela, const char* nome, Atom tipo) {
    Atom tipo_lido = None;
    int formato = 0;
    unsigned long quantos = 0, resto = 0;
    unsigned char* dados = nullptr;
    gdk_x11_display_error_trap_push(tela);
    const int lido =
        XGetWindowProperty(GDK_DISPLAY_XDISPLAY(tela), janela, gdk_x11_get_xatom_by_name_for_display(tela, nome), 0,
                           64, False, tipo, &tipo_lido, &formato, &quantos, &resto, &dados);
    gdk_x11_display_error_trap_pop_ignored(tela);
    std::vector<unsigned long> itens;
    if (lido == Success && dados && tipo_lido == tipo && formato == 32) {
        const auto* valores = reinterpret_cast<const unsigned long*>(dados);
        itens.assign(valores, valores + quantos);
    }
    if (dados) XFree(dados);
    return itens;
}

GdkFilterReturn _filtro(GdkXEvent* evento_x, GdkEvent*, gpointer dados) {
    const auto* evento = static_cast<const XEvent*>(evento_x);
    if (evento->type == PropertyNotify) {
        GdkDisplay* tela = gdk_display_get_default();
        const Atom atomo = evento->xproperty.atom;
        if (atomo == gdk_x11_get_xatom_by_name_for_display(tela, "_NET_FRAME_EXTENTS") ||
            atomo == gdk_x11_get_xatom_by_name_for_display(tela, "_NET_WM_STATE"))
            static_cast<const AvisoEstadoNoGerenciador*>(dados)->_avisar();
    }
    return GDK_FILTER_CONTINUE;
}

GdkWindow* _janela_x(const wxTopLevelWindow& janela) {
    auto* widget = static_cast<GtkWidget*>(janela.GetHandle());
    GdkWindow* janela_gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    return janela_gdk && GDK_IS_X11_WINDOW(janela_gdk) ? janela_gdk : nullptr;
}

void _ao_realizar(GtkWidget* widget, gpointer dados) {
    GdkWindow* janela_gdk = gtk_widget_get_window(widget);
    if (janela_gdk && GDK_IS_X11_WINDOW(janela_gdk)) gdk_window_add_filter(janela_gdk, _filtro, dados);
}

}  // namespace

// O filtro entra quando a janela X é criada, antes de o gerenciador de
// janelas a ver; o GDK já observa as propriedades dela.
AvisoEstadoNoGerenciador::AvisoEstadoNoGerenciador(wxTopLevelWindow& janela, std::function<void()> mudou)
    : _janela(janela), _mudou(std::move(mudou)) {
    auto* widget = static_cast<GtkWidget*>(janela.GetHandle());
    if (!widget) return;
    if (gtk_widget_get_realized(widget))
        _ao_realizar(widget, this);
    else
        g_signal_connect(widget, "realize", G_CALLBACK(_ao_realizar), this);
}

AvisoEstadoNoGerenciador::~AvisoEstadoNoGerenciador() {
    if (auto* widget = static_cast<GtkWidget*>(_janela.GetHandle())) g_signal_handlers_disconnect_by_data(widget, this);
    if (GdkWindow* janela_gdk = _janela_x(_janela)) gdk_window_remove_filter(janela_gdk, _filtro, this);
}

EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela) {
    const bool inteira = janela.IsMaximized() || janela.IsFullScreen();
    EstadoNoGerenciador estado{inteira, inteira, true};
    GdkWindow* janela_gdk = _janela_x(janela);
    if (!janela_gdk) return estado;
    GdkDisplay* tela = gdk_window_get_display(janela_gdk);
    const Window x = GDK_WINDOW_XID(janela_gdk);
    const Atom vertical = gdk_x11_get_xatom_by_name_for_display(tela, "_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom horizontal = gdk_x11_get_xatom_by_name_for_display(tela, "_NET_WM_STATE_MAXIMIZED_HORZ");
    for (const unsigned long atomo : _propriedade(tela, x, "_NET_WM_STATE", XA_ATOM)) {
        estado.maximizada_vertical = estado.maximizada_vertical || atomo == vertical;
        estado.maximizada_horizontal = estado.maximizada_horizontal || atomo == horizontal;
    }
    // esquerda, direita, cima, baixo
    const auto extensoes = _propriedade(tela, x, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extensoes.size() == 4) {
        estado.moldura_largura = static_cast<int>(extensoes[0] + extensoes[1]);
        estado.moldura_altura = static_cast<int>(extensoes[2] + extensoes[3]);
    } else {
        estado.moldura_informada = _propriedade(tela, DefaultRootWindow(GDK_DISPLAY_XDISPLAY(tela)),
                                                "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                                       .empty();
    }
    return estado;
}

}  // namespace lumiral
