// Linux: o GDK só diz "maximizada" com as duas direções; a propriedade
// _NET_WM_STATE da janela X diz cada uma. A moldura chega na propriedade
// _NET_FRAME_EXTENTS, às vezes só depois que a janela aparece; sem um
// gerenciador de janelas que as dê (_NET_SUPPORTING_WM_CHECK na raiz), não
// haverá moldura. Fora do X, só o que o GDK diz.
#include "ui/estado_no_gerenciador.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <vector>

namespace lumiral {
namespace {

/// Os itens de 32 bits da propriedade `nome` da janela X, do tipo `tipo`;
/// vazio sem ela.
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

}  // namespace

EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela) {
    const bool inteira = janela.IsMaximized() || janela.IsFullScreen();
    EstadoNoGerenciador estado{inteira, inteira, true};
    auto* widget = static_cast<GtkWidget*>(janela.GetHandle());
    GdkWindow* janela_gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!janela_gdk || !GDK_IS_X11_WINDOW(janela_gdk)) return estado;
    GdkDisplay* tela = gdk_window_get_display(janela_gdk);
    const Window x = GDK_WINDOW_XID(janela_gdk);
    const Atom vertical = gdk_x11_get_xatom_by_name_for_display(tela, "_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom horizontal = gdk_x11_get_xatom_by_name_for_display(tela, "_NET_WM_STATE_MAXIMIZED_HORZ");
    for (const unsigned long atomo : _propriedade(tela, x, "_NET_WM_STATE", XA_ATOM)) {
        estado.maximizada_vertical = estado.maximizada_vertical || atomo == vertical;
        estado.maximizada_horizontal = estado.maximizada_horizontal || atomo == horizontal;
    }
    estado.moldura_informada =
        _propriedade(tela, x, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4 ||
        _propriedade(tela, DefaultRootWindow(GDK_DISPLAY_XDISPLAY(tela)), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
            .empty();
    return estado;
}

}  // namespace lumiral
