// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/plazos.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// The city text as one percent-encoded path segment, spaces as "+".
QByteArray segmento_ciudad(const QString &ciudad_texto);

// `base` + "/" + the city's segment + "?format=j1".
QUrl url_consulta(const QString &base, const QString &ciudad_texto);

// A JSON body in UTF-8, decoded from the character set that the answer's
// Content-Type declares.
QByteArray cuerpo_utf8(const QByteArray &cuerpo, const QByteArray &content_type);

struct RespuestaServicio
{
    enum class Resultado {
        Documento,     // status 200 with a JSON body: `documento`
        ErrorServicio, // an answer with another status
        ErrorRed,      // no usable answer: `error` says why
    };
    Resultado resultado = Resultado::ErrorRed;
    QJsonDocument documento;
    QString error;
};

// The certificate error that a failed handshake is told by: the first one,
// in the same words whichever TLS library found it. A certificate that signed
// itself and that no one trusts is "self-signed" (OpenSSL's word; Schannel
// calls it an untrusted root).
QSslError error_tls_principal(const QList<QSslError> &errores);

// The TLS settings of every query, and of the connection opened ahead of the
// first one: with other settings that connection would not be reused.
QSslConfiguration configuracion_tls();

// Starts the connection to the host of `base` (name lookup, TCP, TLS) on a
// manager that has no request yet, and returns at once, so that it is made
// while the caller does other work. The next pedir_j1 on the same manager
// waits for it (as long as any connection may take) and sends its GET on it.
void abrir_conexion(QNetworkAccessManager &red, const QUrl &base);

// GETs `url` and waits for the answer in a local event loop that delivers
// every event: a caller with a window holds the user's input back meanwhile.
// Aborting the manager's replies ends the wait.
RespuestaServicio pedir_j1(QNetworkAccessManager &red, const QUrl &url, const Plazos &plazos);
