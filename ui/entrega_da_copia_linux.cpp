// X (GTK): o programa serve a própria cópia enquanto roda; depois, só um
// gerenciador de área de transferência (o dono da seleção CLIPBOARD_MANAGER)
// pode guardá-la. O Flush do toolkit faz o pedido ao gerenciador e então
// espera a resposta num laço de eventos aninhado, por até 10 s: a janela pode
// ser fechada, e destruída, dentro do comando de copiar. Aqui o mesmo pedido é
// enviado sem esperar: o gerenciador busca o texto com o dono da área de
// transferência enquanto o laço principal atende como sempre, e a resposta
// dele é ignorada. Sem gerenciador nada é enviado, e a cópia acaba junto com o
// programa.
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
