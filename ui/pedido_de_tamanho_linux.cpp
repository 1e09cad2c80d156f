// A janela de primeiro nível manda o pedido pendente ao conferir o tamanho.
#include "ui/pedido_de_tamanho.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace lumiral {

void enviar_pedido_de_tamanho(wxTopLevelWindow& janela) {
    if (auto* janela_gtk = static_cast<GtkWidget*>(janela.GetHandle()); janela_gtk && GTK_IS_WINDOW(janela_gtk))
        gtk_container_check_resize(GTK_CONTAINER(janela_gtk));
}

}  // namespace lumiral
