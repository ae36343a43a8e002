// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// Writes what an update gives the overlay page (clima-datos.js, clima.json,
// overlay.html) into a folder, from the sample document with another
// temperature and an update some minutes old: the browser test's Clima.
//
//   escribir_datos CARPETA TEMPERATURA MINUTOS_ATRAS

#include "weather/clima_json.h"
#include "weather/overlay.h"
#include "weather/reporte.h"

#include "j1_prueba.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() != 4) {
        QTextStream(stderr) << "uso: escribir_datos CARPETA TEMPERATURA MINUTOS_ATRAS\n";
        return 2;
    }
    const QDir carpeta(argumentos.at(1));
    const QDateTime hora = QDateTime::currentDateTime().addSecs(-60
                                                                * argumentos.at(3).toLongLong());
    const LecturaClima lectura = leer_datos_clima(
        QJsonDocument::fromJson(j1_cambiado("current_condition/0/temp_C", argumentos.at(2))),
        QStringLiteral("Cordoba"), hora);
    if (!lectura.datos) {
        QTextStream(stderr) << lectura.error << '\n';
        return 1;
    }
    const QString json = texto_clima_json(*lectura.datos);
    for (const QString &error : {escribir_overlay(carpeta), escribir_clima_json(json, carpeta),
                                 escribir_clima_datos_js(json, carpeta)}) {
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
    }
    return 0;
}
