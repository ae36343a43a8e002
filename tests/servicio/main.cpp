// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// servicio_prueba: the local HTTPS test service as a program of its own, for
// a screenshot, a benchmark or a packaging check of the real executable.
//
//   servicio_prueba [--puerto N] [--certs DIR] [--cuerpo FILE]
//   servicio_prueba --control FILE
//
//   --puerto N     port on 127.0.0.1 and ::1 (default 48443)
//   --certs DIR    folder made by generar_certificados.sh; the service presents
//                  DIR/servidor.pem with DIR/servidor.key (default: the build's
//                  tests/servicio/certificados)
//   --cuerpo FILE  body of every answer, sent as application/json with status 200
//                  (default: the built-in j1 document, a sunny 23 °C day)
//
//   --control FILE test services for test programs in other processes (the
//                  Windows tests under Wine, see control_servicio.h): listens
//                  for control connections on a free port of 127.0.0.1 and
//                  writes that port into FILE; each test program names the
//                  certificates it trusts. The other options do not apply.
//
// Prints "escuchando en https://localhost:N" once it accepts connections, then
// serves until it is killed. A client must trust DIR/ca.pem; the real program,
// which trusts only the system's folder, can be run under `unshare -m` with
// DIR/confianza bind-mounted over /etc/ssl/certs.
#include "certificados_prueba.h"
#include "control_servicio.h"
#include "servicio_local.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Servicio HTTPS local de prueba de Clima"));
    opciones.addHelpOption();
    const QCommandLineOption puerto(QStringLiteral("puerto"),
                                    QStringLiteral("Puerto en 127.0.0.1 y ::1."),
                                    QStringLiteral("N"), QStringLiteral("48443"));
    const QCommandLineOption certs(QStringLiteral("certs"),
                                   QStringLiteral("Carpeta de certificados."),
                                   QStringLiteral("DIR"), carpeta_certificados());
    const QCommandLineOption cuerpo(QStringLiteral("cuerpo"),
                                    QStringLiteral("Cuerpo JSON de cada respuesta."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption control(QStringLiteral("control"),
                                     QStringLiteral("Servicios para pruebas de otros procesos."),
                                     QStringLiteral("FILE"));
    opciones.addOptions({puerto, certs, cuerpo, control});
    opciones.process(app);

    if (opciones.isSet(control)) {
        ControlServicio servicios;
        if (!servicios.escuchar(opciones.value(control))) {
            std::fprintf(stderr, "--control: %s\n", qPrintable(servicios.error()));
            return 1;
        }
        return app.exec();
    }

    bool puerto_valido = false;
    const quint16 numero = opciones.value(puerto).toUShort(&puerto_valido);
    if (!puerto_valido) {
        std::fprintf(stderr, "--puerto: not a port: %s\n", qPrintable(opciones.value(puerto)));
        return 2;
    }

    ServicioLocal servicio(CifradoPrueba::CertificadoDePrueba, opciones.value(certs));
    if (opciones.isSet(cuerpo)) {
        QFile archivo(opciones.value(cuerpo));
        if (!archivo.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "--cuerpo: %s\n", qPrintable(archivo.errorString()));
            return 2;
        }
        servicio.responder_siempre(Respuesta::j1(archivo.readAll()));
    }
    if (!servicio.escuchar(numero, DireccionesPrueba::Ambas)) {
        std::fprintf(stderr, "%u: %s\n", unsigned(numero), qPrintable(servicio.error()));
        return 1;
    }
    std::printf("escuchando en https://localhost:%u\n", unsigned(numero));
    std::fflush(stdout);
    return app.exec();
}
