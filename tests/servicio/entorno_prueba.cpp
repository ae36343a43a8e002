// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "entorno_prueba.h"

#include <QByteArray>
#include <QTcpServer>

// Hands a port to windows built later through the process environment, publishing it only once the
// server listens and its port is known.
void publicar_puerto(quint16 puerto)
{
    qputenv(VARIABLE_PUERTO, QByteArray::number(puerto));
}

bool escuchar_y_publicar(QTcpServer &servidor)
{
    if (!servidor.listen(QHostAddress::LocalHost, 0))
        return false;
    publicar_puerto(servidor.serverPort());
    return true;
}
