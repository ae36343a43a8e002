// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "instancia/instancia_unica.h"
#include "window/al_frente.h"
#include "window/app_clima.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Before the window, so that a second start in this folder neither queries
    // the service nor writes a file.
    InstanciaUnica instancia(QDir::currentPath());
    if (!instancia.primera())
        return 0;
    AppClima ventana;
    // Shown early for a slow first query and closed during it: done.
    if (ventana.cerrada())
        return 0;
    // A request that comes while the window is still being built goes
    // unanswered: the window is shown right after, or already is when the
    // first query was slow.
    QObject::connect(&instancia, &InstanciaUnica::ventana_pedida, &ventana,
                     [&ventana] { traer_al_frente(&ventana); });
    ventana.show();
    return app.exec();
}
