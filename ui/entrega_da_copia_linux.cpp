// No X, só um gerenciador de área de transferência guarda a cópia depois do
// programa. O Flush do toolkit espera a resposta dele num laço de eventos
// aninhado, por até 10 s, em que a janela pode ser fechada e destruída dentro
// do comando de copiar: aqui o mesmo pedido vai sem esperar, e o gerenciador
// busca o texto enquanto o laço principal atende como sempre.
#include "ui/entrega_da_copia.h"

#include <gtk/gtk.h>

namespace lumiral::plataforma {

void entregar_copia_para_depois_do_fim() {
    GdkDisplay* tela = gdk_display_get_default();
    // Pergunta ao servidor X (não ao gerenciador) se há um gerenciador rodando.
    if (!tela || !gdk_display_supports_clipboard_persistence(tela)) return;
    // A resposta do gerenciador é endereçada a esta janela, que não lê nada;
    // ela existe enquanto o programa existir.
    static GtkWidget* const destinatario = [] {
        GtkWidget* invisivel = gtk_invisible_new();
        gtk_widget_realize(invisivel);
        return invisivel;
    }();
    // Sem lista de formatos: o gerenciador leva todas as formas que o dono
    // oferece.
    gdk_display_store_clipboard(tela, gtk_widget_get_window(destinatario), gtk_get_current_event_time(), nullptr, 0);
}

}  // namespace lumiral::plataforma
