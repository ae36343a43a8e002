// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// dueno_carpeta [--espera MS] [--ocupada MS] FOLDER: a start of Clima without
// the window, for the tests that need another process.
//
// When it owns FOLDER it prints "primera", then "pedida" for each later start
// that asks for the window, and runs until it is killed; with --ocupada its
// event loop, once running, first stands still for MS (it prints "ocupada"
// then), as a window's does while it retries a held file.
// When another process owns FOLDER it prints "segunda atendida" or, when the
// owner did not answer within the wait (--espera, the program's by default),
// "segunda sin respuesta", and exits 0.
#include "instancia/instancia_unica.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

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
    QCommandLineParser opciones;
    const QCommandLineOption espera(QStringLiteral("espera"), {}, QStringLiteral("ms"),
                                    QString::number(InstanciaUnica::ESPERA_RESPUESTA_MS));
    const QCommandLineOption ocupada(QStringLiteral("ocupada"), {}, QStringLiteral("ms"),
                                     QStringLiteral("0"));
    opciones.addOptions({espera, ocupada});
    opciones.addPositionalArgument(QStringLiteral("carpeta"), {});
    opciones.process(app);
    if (opciones.positionalArguments().size() != 1)
        return 2;

    InstanciaUnica instancia(opciones.positionalArguments().constFirst(), {},
                             opciones.value(espera).toInt());
    if (!instancia.primera()) {
        decir(instancia.atendida() ? "segunda atendida" : "segunda sin respuesta");
        return 0;
    }
    QObject::connect(&instancia, &InstanciaUnica::ventana_pedida, [] { decir("pedida"); });
    decir("primera");
    if (const int ms = opciones.value(ocupada).toInt(); ms > 0) {
        QTimer::singleShot(0, [ms] {
            decir("ocupada");
            QThread::msleep(ms);
        });
    }
    return app.exec();
}
