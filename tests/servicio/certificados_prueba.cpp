// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "certificados_prueba.h"

#include <QFile>
#include <QSslKey>

QString carpeta_certificados()
{
    return QStringLiteral(CLIMA_CERTIFICADOS_PRUEBA);
}

void confiar_en_ca_prueba(const QString &carpeta)
{
    QSslConfiguration configuracion = QSslConfiguration::defaultConfiguration();
    if (!configuracion.addCaCertificates(carpeta + QStringLiteral("/ca.pem")))
        qFatal("cannot read the test CA in %s", qPrintable(carpeta));
    QSslConfiguration::setDefaultConfiguration(configuracion);
}

QSslConfiguration configuracion_servidor(const QString &carpeta, const QString &nombre)
{
    const QString base = carpeta + u'/' + nombre;
    const QList<QSslCertificate> cadena = QSslCertificate::fromPath(base + QStringLiteral(".pem"));
    QFile archivo_clave(base + QStringLiteral(".key"));
    if (cadena.isEmpty() || !archivo_clave.open(QIODevice::ReadOnly))
        qFatal("cannot read %s.pem and %s.key", qPrintable(base), qPrintable(base));
    const QSslKey clave(&archivo_clave, QSsl::Rsa);
    if (clave.isNull())
        qFatal("%s.key is not an RSA key in PEM", qPrintable(base));

    QSslConfiguration configuracion = QSslConfiguration::defaultConfiguration();
    configuracion.setLocalCertificateChain(cadena);
    configuracion.setPrivateKey(clave);
    configuracion.setPeerVerifyMode(QSslSocket::VerifyNone);
    // It speaks HTTP/1.1 and says so, as a real service names what it
    // chose: Wine's Schannel fails a client's handshake that offered
    // protocols when the server chose none.
    configuracion.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    return configuracion;
}
