// O "clip" do widget traz a sombra; o anel de foco, que o "clip" não traz,
// vem do estilo (outline-width e outline-offset, em volta da borda).
#include "ui/contorno_desenhado.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/window.h>

namespace lumiral {

wxRect contorno_desenhado(const wxWindow& controle) {
    const wxRect proprio(wxPoint(), controle.GetSize());
    auto* widget = static_cast<GtkWidget*>(controle.GetHandle());
    if (!widget || !gtk_widget_get_realized(widget)) return proprio;
    GtkAllocation area, desenho;
    gtk_widget_get_allocation(widget, &area);
    gtk_widget_get_clip(widget, &desenho);
    if (area.width <= 0 || area.height <= 0) return proprio;

    GtkStyleContext* estilo = gtk_widget_get_style_context(widget);
    const GtkStateFlags estado = gtk_style_context_get_state(estilo);
    GtkBorder margem{};
    gtk_style_context_get_margin(estilo, estado, &margem);
    int largura = 0, deslocamento = 0;
    gtk_style_context_get(estilo, estado, "outline-width", &largura, "outline-offset", &deslocamento, nullptr);
    const int fora = std::max(0, largura + deslocamento);

    // Somado ao tamanho que o controle tem agora, que o GTK talvez ainda não
    // tenha recebido.
    const int esquerda = std::max({0, area.x - desenho.x, fora - margem.left});
    const int cima = std::max({0, area.y - desenho.y, fora - margem.top});
    const int direita = std::max({0, desenho.x + desenho.width - area.x - area.width, fora - margem.right});
    const int baixo = std::max({0, desenho.y + desenho.height - area.y - area.height, fora - margem.bottom});
    return wxRect(-esquerda, -cima, proprio.width + esquerda + direita, proprio.height + cima + baixo);
}

}  // namespace lumiral
