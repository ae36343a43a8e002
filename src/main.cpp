// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/ficha_activacion.h"
#include "instancia/instancia_unica.h"
#include "opciones/opciones.h"
#include "system/carpeta_trabajo.h"
#include "system/pantalla.h"
#include "system/plataforma.h"
#include "window/al_frente.h"
#include "window/app_clima.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    // Before QApplication, which needs a display: --help and --version need none.
    if (const std::optional<int> estado = atender_opciones(argc, argv))
        return *estado;
    if (!hay_pantalla(argc, argv))
        return avisar_sin_pantalla();
    preparar_plataforma();
    vigilar_pantalla();
    const QByteArray ficha = ficha_activacion();
    QApplication app(argc, argv);
    dejar_de_vigilar_pantalla();
    // QApplication took Qt's options out of argv: anything left is no option
    // on this platform.
    if (argc > 1)
        return rechazar_argumento(argv[1]);
    ir_a_la_carpeta_de_trabajo();
    // Before the window, so that a second start in this folder neither queries
    // the service nor writes a file.
    InstanciaUnica instancia(QDir::currentPath(), ficha);
    if (!instancia.primera())
        return 0;
    AppClima ventana;
    // Shown early for a slow first query and closed during it: done.
    if (ventana.cerrada())
        return 0;
    ventana.show();
    // A request that came while the window was being built was kept: it is
    // told now and honoured once the event loop runs, the window shown.
    QObject::connect(&instancia, &InstanciaUnica::ventana_pedida, &ventana,
                     [&ventana](const QByteArray &f) { traer_al_frente(&ventana, f); });
    return app.exec();
}
