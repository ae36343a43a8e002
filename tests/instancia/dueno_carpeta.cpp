// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// dueno_carpeta FOLDER: a start of Clima without the window, for the tests
// that need another process. Prints "primera" when it owns FOLDER, then
// "pedida" for each later start that asks for the window, and runs until it
// is killed; prints "segunda" and exits 0 when another process owns FOLDER.
#include "instancia/instancia_unica.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void decir(const char *linea)
{
    std::puts(linea);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    InstanciaUnica instancia(QString::fromLocal8Bit(argv[1]));
    if (!instancia.primera()) {
        decir("segunda");
        return 0;
    }
    QObject::connect(&instancia, &InstanciaUnica::ventana_pedida, [] { decir("pedida"); });
    decir("primera");
    return app.exec();
}
