// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// servicio_bench: the tests' HTTPS service, printing every request the moment
// it has been read, so that the benchmark can time the programs from the
// service's side:
//
//   peticion <CLOCK_REALTIME ns> <its connection> <connections so far> <request target>
//
//   servicio_bench PUERTO CARPETA_CERTIFICADOS [muda]
//
// With "muda" it reads every request and never answers it.
#include "servicio_prueba.h"

#include <QCoreApplication>
#include <QSslServer>

#include <cstdio>
#include <ctime>

namespace {
constexpr int HANDSHAKE_MS = 120'000;
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool muda = argc == 4 && QByteArray(argv[3]) == "muda";
    if (argc != 3 && !muda) {
        std::fprintf(stderr, "usage: servicio_bench PUERTO CARPETA_CERTIFICADOS [muda]\n");
        return 2;
    }

    ServicioPrueba servicio(ServicioPrueba::Cifrado::CertificadoDePrueba,
                            QString::fromLocal8Bit(argv[2]));
    // Under callgrind a client's handshake takes seconds; past QSslServer's
    // 5 s the service would drop it and the client would do it all again.
    if (auto *tls = servicio.findChild<QSslServer *>())
        tls->setHandshakeTimeout(HANDSHAKE_MS);
    if (muda) {
        Respuesta ninguna = Respuesta::j1();
        ninguna.falla = Falla::NoResponder;
        servicio.responder_siempre(ninguna);
    }
    QObject::connect(&servicio, &ServicioPrueba::peticion_recibida,
                     [&servicio](const Peticion &peticion) {
                         timespec t{};
                         clock_gettime(CLOCK_REALTIME, &t);
                         std::printf("peticion %lld%09ld %d %d %s\n",
                                     static_cast<long long>(t.tv_sec), t.tv_nsec, peticion.conexion,
                                     servicio.conexiones(), peticion.ruta.constData());
                         std::fflush(stdout);
                     });
    if (!servicio.escuchar(quint16(QByteArray(argv[1]).toUShort()))) {
        std::fprintf(stderr, "servicio_bench: %s\n", qPrintable(servicio.error()));
        return 1;
    }
    std::printf("escuchando %u\n", unsigned(servicio.puerto()));
    std::fflush(stdout);
    return app.exec();
}
