// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// What the files of a stream add to an update: the window's own writers
// (icono.png, clima.json, clima-datos.js, overlay.html) for the tests' sample
// update, the first time in the process and then again, in a folder of the
// caller's choice, after a first paint of the window's emoji label. Prints
// wall and CPU milliseconds per round; under callgrind
// (--toggle-collect=una_ronda*) the instructions of every round.
//
//   salidas CARPETA [RONDAS]

#include "weather/reporte.h"
#include "window/archivos_stream.h"
#include "window/etiqueta_emoji.h"

#include "j1_prueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

double cpu_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Kept out of line, for callgrind's toggle.
__attribute__((noinline)) bool una_ronda(const DatosClima &datos, const QDir &carpeta)
{
    return escribir_archivos_stream(datos, carpeta).isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets, as in the program: the font database and style are the window's.
    QApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() < 2)
        return 2;
    const QDir carpeta(argumentos.at(1));
    const int rondas = argumentos.size() > 2 ? argumentos.at(2).toInt() : 50;
    // What the window's first frame has done by the first update: the font
    // database read and the emoji font loaded, for the card's icon.
    EtiquetaEmoji icono(QStringLiteral("\u2600\uFE0F"));
    icono.setStyleSheet(QStringLiteral("font-size: 54pt;"));
    icono.grab();
    const LecturaClima lectura = leer_datos_clima(QJsonDocument::fromJson(documento_j1()),
                                                  QStringLiteral("Cordoba"));
    QTextStream salida(stdout);
    QList<double> muros;
    QList<double> cpus;
    for (int i = 0; i < rondas; ++i) {
        QElapsedTimer reloj;
        const double cpu = cpu_ms();
        reloj.start();
        if (!una_ronda(*lectura.datos, carpeta))
            return 1;
        muros << double(reloj.nsecsElapsed()) / 1e6;
        cpus << cpu_ms() - cpu;
    }
    salida << QStringLiteral("first round: %1 ms wall, %2 ms CPU\n")
                  .arg(muros.first(), 0, 'f', 2)
                  .arg(cpus.first(), 0, 'f', 2);
    muros.removeFirst();
    cpus.removeFirst();
    std::sort(muros.begin(), muros.end());
    std::sort(cpus.begin(), cpus.end());
    if (!muros.isEmpty())
        salida << QStringLiteral("later rounds (%1): median %2 ms wall (%3-%4), %5 ms CPU\n")
                      .arg(muros.size())
                      .arg(muros.at(muros.size() / 2), 0, 'f', 2)
                      .arg(muros.first(), 0, 'f', 2)
                      .arg(muros.last(), 0, 'f', 2)
                      .arg(cpus.at(cpus.size() / 2), 0, 'f', 2);
    return 0;
}
